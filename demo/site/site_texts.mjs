// The sample site's own texts, in Simplified Chinese as the client writes its texts, with their
// translations registered in the client's catalogue beside those of its tool names, maps and agents.
import {registerMessages} from "../../src-ui/i18n/i18n.js";

export const TEXTS = Object.freeze({
    site: "Kavrion 示例站点",
    siteLead: "演示用的示例站点：客户端能打开的每个工具都有一页示例内容。",
    home: "返回示例站点首页",
    sampleNote: "示例站点中的这一页只有示例内容。",
    sameGroup: "同组的其他工具",
    missingTitle: "示例中没有这一页",
    missingLead: "示例站点只收录客户端会打开的页面，这个地址不在其中。",
    chosen: "所选点位",
    exitHint: "按 Esc 或 F11 退出全屏训练",
    arena: "点击目标练习定位",
    hits: "命中",
    settings: "已保存的设置",
    dpi: "鼠标 DPI",
    sensitivity: "游戏灵敏度",
    save: "保存设置",
    players: "玩家主页",
    agents: "英雄图鉴",
    page: "示例页面",
});

// Each entry: English, Traditional Chinese, Japanese, Korean.
// clang-format off
registerMessages({
    [TEXTS.site]: ["KAVRION sample site", "Kavrion 示例網站", "KAVRION サンプルサイト", "KAVRION 샘플 사이트"],
    [TEXTS.siteLead]: [
        "A sample site for the demo: every tool the client opens has a page of sample content.",
        "示範用的示例網站：用戶端能開啟的每個工具都有一頁示例內容。",
        "デモ用のサンプルサイトです。クライアントが開くツールごとにサンプルのページがあります。",
        "데모용 샘플 사이트입니다. 클라이언트가 여는 도구마다 샘플 페이지가 있습니다.",
    ],
    [TEXTS.home]: ["Back to the sample site's home", "返回示例網站首頁", "サンプルサイトのホームへ", "샘플 사이트 홈으로"],
    [TEXTS.sampleNote]: [
        "This page of the sample site holds sample content only.",
        "示例網站中的這一頁只有示例內容。",
        "サンプルサイトのこのページにはサンプルの内容だけがあります。",
        "샘플 사이트의 이 페이지에는 샘플 내용만 있습니다.",
    ],
    [TEXTS.sameGroup]: ["More tools in this group", "同組的其他工具", "同じグループのツール", "같은 그룹의 다른 도구"],
    [TEXTS.missingTitle]: ["This page is not in the sample", "示例中沒有這一頁", "このページはサンプルにありません", "샘플에 없는 페이지입니다"],
    [TEXTS.missingLead]: [
        "The sample site holds only the pages the client opens, and this address is not one of them.",
        "示例網站只收錄用戶端會開啟的頁面，這個網址不在其中。",
        "サンプルサイトにはクライアントが開くページだけがあり、このアドレスは含まれていません。",
        "샘플 사이트에는 클라이언트가 여는 페이지만 있으며 이 주소는 포함되어 있지 않습니다.",
    ],
    [TEXTS.chosen]: ["Chosen lineup", "所選點位", "選んだ定点", "선택한 라인업"],
    [TEXTS.exitHint]: [
        "Press Esc or F11 to leave full-screen training",
        "按 Esc 或 F11 離開全螢幕訓練",
        "Esc または F11 で全画面トレーニングを終了",
        "Esc 또는 F11을 눌러 전체 화면 훈련 종료",
    ],
    [TEXTS.arena]: ["Click the targets to practise flicks", "點擊目標練習定位", "ターゲットをクリックしてフリックを練習", "표적을 클릭해 플릭을 연습하세요"],
    [TEXTS.hits]: ["Hits", "命中", "ヒット", "명중"],
    [TEXTS.settings]: ["Saved settings", "已儲存的設定", "保存済みの設定", "저장된 설정"],
    [TEXTS.dpi]: ["Mouse DPI", "滑鼠 DPI", "マウス DPI", "마우스 DPI"],
    [TEXTS.sensitivity]: ["In-game sensitivity", "遊戲靈敏度", "ゲーム内感度", "게임 감도"],
    [TEXTS.save]: ["Save settings", "儲存設定", "設定を保存", "설정 저장"],
    [TEXTS.players]: ["Player pages", "玩家主頁", "プレイヤーページ", "플레이어 페이지"],
    [TEXTS.agents]: ["Agents", "英雄圖鑑", "エージェント", "요원"],
    [TEXTS.page]: ["Sample page", "示例頁面", "サンプルページ", "샘플 페이지"],
});
// clang-format on
