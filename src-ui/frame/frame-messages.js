// The frame's own catalogue entries: the About card's note on the sign-in title's typeface, the notices
// of the panels whose page modules this build of the client does not include or cannot load, and the
// labels of the sensitivity and pointer tools, which the catalogues of those tools carry again when
// they arrive.
import {registerMessages} from "../i18n/i18n.js";

export const UNAVAILABLE_TITLE = "尚未包含在此版本中";
export const UNAVAILABLE_FEATURE = "这个功能还没有包含在当前版本的客户端中";
export const UNAVAILABLE_WORKSPACE = "网站页面还不能在这个版本的客户端中打开";
export const UNAVAILABLE_UPDATE = "这个版本还不能在客户端内检查更新";
export const MODULE_FAILED_TITLE = "页面加载失败";
export const MODULE_FAILED = "这个功能未能加载，请重新安装客户端";
export const TITLE_FONT_NOTE = "登录页标题字体使用 Noto Sans CJK SC";

// Each entry: English, Traditional Chinese, Japanese, Korean. The table keeps its own layout.
// clang-format off
registerMessages({
    [TITLE_FONT_NOTE]: [
        "The sign-in title uses the Noto Sans CJK SC typeface",
        "登入頁標題字體使用 Noto Sans CJK SC",
        "ログイン画面の見出しには Noto Sans CJK SC を使用しています",
        "로그인 화면 제목에 Noto Sans CJK SC 글꼴을 사용합니다",
    ],
    [UNAVAILABLE_TITLE]: [
        "Not included in this version yet",
        "尚未包含在此版本中",
        "このバージョンにはまだ含まれていません",
        "이 버전에는 아직 포함되어 있지 않습니다",
    ],
    [UNAVAILABLE_FEATURE]: [
        "This feature is not part of this version of the client yet",
        "這個功能還沒有包含在目前版本的用戶端中",
        "この機能は現在のバージョンのクライアントにはまだ含まれていません",
        "이 기능은 현재 버전의 클라이언트에 아직 포함되어 있지 않습니다",
    ],
    [UNAVAILABLE_WORKSPACE]: [
        "Website pages cannot open in this version of the client yet",
        "網站頁面還不能在這個版本的用戶端中開啟",
        "このバージョンのクライアントではまだ Web サイトのページを開けません",
        "이 버전의 클라이언트에서는 아직 웹사이트 페이지를 열 수 없습니다",
    ],
    [MODULE_FAILED_TITLE]: ["This page failed to load", "頁面載入失敗", "ページを読み込めませんでした", "페이지를 불러오지 못했습니다"],
    [MODULE_FAILED]: [
        "This feature could not be loaded. Please reinstall the client",
        "這個功能未能載入，請重新安裝用戶端",
        "この機能を読み込めませんでした。クライアントを再インストールしてください",
        "이 기능을 불러오지 못했습니다. 클라이언트를 다시 설치해 주세요",
    ],
    [UNAVAILABLE_UPDATE]: [
        "This version cannot check for updates in the client yet",
        "這個版本還不能在用戶端內檢查更新",
        "このバージョンではまだクライアント内で更新を確認できません",
        "이 버전에서는 아직 클라이언트에서 업데이트를 확인할 수 없습니다",
    ],
    "软件更新": ["Software update", "軟體更新", "ソフトウェア更新", "소프트웨어 업데이트"],
    "灵敏度换算": ["Sensitivity converter", "靈敏度換算", "感度換算", "감도 변환기"],
    "指针美化": ["Pointer skins", "指標美化", "ポインタースキン", "포인터 꾸미기"],
    "换游戏不换手感 一次算出 7 款游戏": [
        "Keep your feel across games: convert for 7 games at once",
        "換遊戲不換手感 一次算出 7 款遊戲",
        "ゲームを変えても同じ感覚で、7 タイトル分を一度に換算",
        "게임이 바뀌어도 같은 감각으로, 7개 게임을 한 번에 변환",
    ],
    "换上像素特工指针 随时一键恢复": [
        "Switch to pixel agent pointers and restore yours in one click",
        "換上像素特務指標 隨時一鍵還原",
        "ピクセルエージェントのポインターに変更、いつでもワンクリックで元に戻せます",
        "픽셀 요원 포인터로 바꾸고 언제든 한 번에 복원",
    ],
});
// clang-format on
