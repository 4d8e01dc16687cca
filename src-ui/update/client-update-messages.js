// The update section's texts and their translations. The section shows every text through t(), so the
// table's order is the section's own; texts are looked up by their Simplified Chinese source.
import {registerMessages} from "../i18n/i18n.js";

export const SECTION_TITLE = "软件更新";
export const CURRENT_VERSION = "当前版本 {version}";
export const NEW_VERSION = "新版本 {version}";
export const OUTSIDE_CLIENT = "在 Windows 客户端中检查更新";
export const NEW_VERSION_TOAST = "发现新版本，可在偏好设置中更新";
export const LATER_TOAST = "稍后在偏好设置中继续更新";
export const RESTART_NOTE = "安装会重启Kavrion，请先保存正在编辑的内容";
export const NOTES_TITLE = "更新内容";

export const STAGE_TEXTS = Object.freeze({
    idle: "更新完成后保留收藏与偏好设置",
    checking: "正在检查更新…",
    up_to_date: "已是最新版本",
    available: "有新版本可用",
    downloading: "正在下载更新…",
    ready: "更新已下载",
    installing: "正在启动安装…",
    unavailable: "更新暂不可用，请稍后检查",
});

// By error code; any other code shows OTHER_ERROR.
export const ERROR_TEXTS = Object.freeze({
    check_failed: "暂时无法检查更新，请稍后重试",
    download_failed: "下载未完成，请检查网络后重试",
    verification_failed: "更新包未通过验证，请重新下载",
    install_failed: "安装未能开始，请重试",
});
export const OTHER_ERROR = STAGE_TEXTS.unavailable;

export const BUTTON_TEXTS = Object.freeze({
    check: "检查更新",
    retry: "重新尝试",
    download: "下载更新",
    redownload: "重新下载",
    later: "稍后提醒",
    install: "重启并安装",
    "cancel-install": "继续使用",
    "confirm-install": "确认重启安装",
});

// Each entry: English, Traditional Chinese, Japanese, Korean.
// clang-format off
registerMessages({
    [SECTION_TITLE]: ["Software updates", "軟體更新", "ソフトウェア更新", "소프트웨어 업데이트"],
    [CURRENT_VERSION]: ["Current version {version}", "目前版本 {version}", "現在のバージョン {version}", "현재 버전 {version}"],
    [NEW_VERSION]: ["Version {version} is available", "新版本 {version}", "新しいバージョン {version}", "새 버전 {version}"],
    [BUTTON_TEXTS.check]: ["Check for updates", "檢查更新", "更新を確認", "업데이트 확인"],
    [STAGE_TEXTS.checking]: ["Checking for updates…", "正在檢查更新…", "更新を確認中…", "업데이트 확인 중…"],
    [STAGE_TEXTS.up_to_date]: ["You’re up to date", "已是最新版本", "最新バージョンです", "최신 버전입니다"],
    [STAGE_TEXTS.available]: ["An update is available", "有新版本可用", "更新があります", "업데이트가 있습니다"],
    [NEW_VERSION_TOAST]: [
        "An update is available in Preferences",
        "發現新版本，可在偏好設定中更新",
        "新しいバージョンがあります。設定から更新できます",
        "새 버전이 있습니다. 환경설정에서 업데이트하세요",
    ],
    [BUTTON_TEXTS.download]: ["Download update", "下載更新", "更新をダウンロード", "업데이트 다운로드"],
    [STAGE_TEXTS.downloading]: ["Downloading update…", "正在下載更新…", "更新をダウンロード中…", "업데이트 다운로드 중…"],
    [STAGE_TEXTS.ready]: ["Update downloaded", "更新已下載", "更新をダウンロードしました", "업데이트 다운로드 완료"],
    [BUTTON_TEXTS.install]: ["Restart and install", "重新啟動並安裝", "再起動してインストール", "다시 시작하여 설치"],
    [STAGE_TEXTS.installing]: ["Starting installation…", "正在啟動安裝…", "インストールを開始中…", "설치 시작 중…"],
    [BUTTON_TEXTS.later]: ["Remind me later", "稍後提醒", "後で通知", "나중에 알림"],
    [LATER_TOAST]: [
        "Continue the update later in Preferences",
        "稍後在偏好設定中繼續更新",
        "後で設定から更新を続けられます",
        "나중에 환경설정에서 업데이트를 계속하세요",
    ],
    [STAGE_TEXTS.idle]: [
        "Your favorites and preferences are kept",
        "更新完成後保留收藏與偏好設定",
        "お気に入りと設定は引き継がれます",
        "즐겨찾기와 환경설정은 유지됩니다",
    ],
    [RESTART_NOTE]: [
        "Save your work before restarting KAVRION to install",
        "安裝會重新啟動Kavrion，請先儲存正在編輯的內容",
        "インストールで再起動します。編集中の内容を保存してください",
        "설치 시 KAVRION가 다시 시작됩니다. 편집 중인 내용을 저장하세요",
    ],
    [BUTTON_TEXTS["confirm-install"]]: [
        "Confirm restart and install", "確認重新啟動安裝", "再起動とインストールを確認", "다시 시작 및 설치 확인",
    ],
    [BUTTON_TEXTS["cancel-install"]]: ["Keep using KAVRION", "繼續使用", "このまま使う", "계속 사용"],
    [ERROR_TEXTS.check_failed]: [
        "Couldn’t check for updates. Try again later",
        "暫時無法檢查更新，請稍後重試",
        "更新を確認できません。後でもう一度お試しください",
        "업데이트를 확인할 수 없습니다. 나중에 다시 시도하세요",
    ],
    [ERROR_TEXTS.download_failed]: [
        "Download incomplete. Check your connection and try again",
        "下載未完成，請檢查網路後重試",
        "ダウンロードできませんでした。接続を確認して再試行してください",
        "다운로드가 완료되지 않았습니다. 연결을 확인하고 다시 시도하세요",
    ],
    [ERROR_TEXTS.verification_failed]: [
        "The update couldn’t be verified. Download it again",
        "更新套件未通過驗證，請重新下載",
        "更新ファイルを検証できません。再ダウンロードしてください",
        "업데이트를 확인하지 못했습니다. 다시 다운로드하세요",
    ],
    [ERROR_TEXTS.install_failed]: [
        "Installation couldn’t start. Try again",
        "安裝未能開始，請重試",
        "インストールを開始できません。再試行してください",
        "설치를 시작하지 못했습니다. 다시 시도하세요",
    ],
    [STAGE_TEXTS.unavailable]: [
        "Updates are temporarily unavailable. Check again later",
        "更新暫不可用，請稍後檢查",
        "更新は現在利用できません。後で確認してください",
        "업데이트를 일시적으로 사용할 수 없습니다. 나중에 확인하세요",
    ],
    [BUTTON_TEXTS.redownload]: ["Download again", "重新下載", "再ダウンロード", "다시 다운로드"],
    [BUTTON_TEXTS.retry]: ["Try again", "重新嘗試", "再試行", "다시 시도"],
    [NOTES_TITLE]: ["What’s new", "更新內容", "更新内容", "업데이트 내용"],
    [OUTSIDE_CLIENT]: [
        "Check for updates in the Windows app",
        "在 Windows 用戶端中檢查更新",
        "Windows アプリで更新を確認できます",
        "Windows 앱에서 업데이트를 확인하세요",
    ],
});
// clang-format on
