import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {recorded} from "./support/recording-i18n.js";

// The main page's order of registration, as far as these catalogues go: the shell catalogue loads
// the API errors and the native errors first, then the home and workspace catalogue, then the tool
// directory.
import {html, setLocale, t} from "../../src-ui/i18n/i18n.js";
import "../../src-ui/i18n/i18n-shell-messages.js";
import "../../src-ui/i18n/i18n-workbench-messages.js";
import "../../src-ui/i18n/i18n-catalog-messages.js";
import {nativeErrorMessages} from "../../src-ui/i18n/i18n-native-errors.js";
import {workbenchMessages} from "../../src-ui/workbench/workbench.js";

const ENTRY_LOCALES = ["en", "zh-TW", "ja", "ko"];
const CATALOGUES = [
    { file: "i18n/i18n-shell-messages.js", entries: 204 },
    { file: "i18n/i18n-catalog-messages.js", entries: 79 },
    { file: "i18n/i18n-workbench-messages.js", entries: 125 },
    { file: "i18n/i18n-native-errors.js", entries: 118 },
    { file: "i18n/i18n-api-errors.js", entries: 63 },
    { file: "frame/frame-messages.js", entries: 12 },
    { file: "i18n/i18n-diagnostics-messages.js", entries: 357 },
    { file: "equipment/equipment-image-messages.js", entries: 23 },
    { file: "i18n/i18n-sensitivity-messages.js", entries: 55 },
    { file: "i18n/i18n-cursor-messages.js", entries: 50 },
    { file: "update/client-update-messages.js", entries: 28 },
];
const PRODUCT = "Kavrion";
const PRODUCT_LATIN = "KAVRION";
const IDEOGRAPHIC_SPACE = "\u3000";
const OTHER_MAKERS = ["Wallpaper Engine", "Riot Games", "Windows"];
// Translations whose given wording names the product where the source does not, or the other way
// round: "<key> <locale>".
const NAME_AS_GIVEN = new Set(["安装会重启Kavrion，请先保存正在编辑的内容 ja", "继续使用 en"]);

// The exact table one catalogue hands to registerMessages.
const tables = new Map();
async function tableOf(file) {
    if (!tables.has(file)) {
        const before = recorded.length;
        await import(`../../src-ui/${file}?record-messages`);
        assert.equal(recorded.length, before + 1, `${file} registers once`);
        tables.set(file, recorded[before]);
    }
    return tables.get(file);
}

function placeholders(text) {
    return [...text.matchAll(/\{([A-Za-z][A-Za-z0-9_]*)\}/g)].map((match) => match[1]).sort();
}

function entryProblems(key, translations) {
    const problems = [];
    if (!Array.isArray(translations) || translations.length !== 4) {
        return ["not four translations"];
    }
    // A translation with forms for counts is checked form by form.
    const texts = translations.flatMap((text, index) => {
        const locale = ENTRY_LOCALES[index];
        return text !== null && typeof text === "object" && !Array.isArray(text)
            ? Object.values(text).map((form) => [form, locale])
            : [[text, locale]];
    });
    texts.forEach(([text, locale]) => {
        if (typeof text !== "string" || text.trim() === "") {
            problems.push(`${locale} is blank`);
            return;
        }
        if (placeholders(text).join() !== placeholders(key).join()) {
            problems.push(`${locale} changes the placeholders`);
        }
        const name = locale === "zh-TW" ? PRODUCT : PRODUCT_LATIN;
        const otherName = locale === "zh-TW" ? PRODUCT_LATIN : PRODUCT;
        const nameAsSource = !NAME_AS_GIVEN.has(`${key} ${locale}`);
        if ((nameAsSource && key.includes(PRODUCT) !== text.includes(name)) || text.includes(otherName)) {
            problems.push(`${locale} writes the product name wrongly`);
        }
        if (text.includes(IDEOGRAPHIC_SPACE) && (locale !== "zh-TW" || !key.includes(IDEOGRAPHIC_SPACE))) {
            problems.push(`${locale} has an ideographic space`);
        }
        for (const maker of OTHER_MAKERS) {
            if (key.includes(maker) && !text.includes(maker)) {
                problems.push(`${locale} drops ${maker}`);
            }
        }
    });
    return problems;
}

test("every catalogue entry has four translations that keep placeholders and names", async () => {
    for (const catalogue of CATALOGUES) {
        const table = await tableOf(catalogue.file);
        assert.equal(Object.keys(table).length, catalogue.entries, catalogue.file);
        for (const [key, translations] of Object.entries(table)) {
            assert.deepEqual(entryProblems(key, translations), [], `${catalogue.file}: ${key}`);
        }
    }
});

test("the home page's own entries follow the same rules", () => {
    assert.equal(Object.keys(workbenchMessages).length, 14);
    for (const [key, translations] of Object.entries(workbenchMessages)) {
        assert.deepEqual(entryProblems(key, translations), [], `workbench.js: ${key}`);
    }
});

test("the native-error catalogue exports what it registers", async () => {
    assert.equal(Object.keys(nativeErrorMessages).length, 118);
    const table = await tableOf("i18n/i18n-native-errors.js");
    assert.deepEqual(table, nativeErrorMessages);
});

const TELLING_ROWS = [
    ["Kavrion", "KAVRION", "Kavrion", "KAVRION", "KAVRION"],
    [
        "{seconds} 秒后可核对", "Check again in {seconds}s", "{seconds} 秒後可核對", "{seconds}秒後に再確認できます",
        "{seconds}초 후 재확인 가능"
    ],
    ["{count} 个结果", "{count} results", "{count} 個結果", "{count} 件の結果", "결과 {count}개"],
    [
        "↑ ↓ 选择　Enter 打开", "↑ ↓ Select · Enter Open", "↑ ↓ 選擇　Enter 開啟", "↑ ↓ 選択 · Enter 開く",
        "↑ ↓ 선택 · Enter 열기"
    ],
    ["界面语言", "Interface language", "介面語言", "表示言語", "표시 언어"],
    [
        "语言偏好暂时无法保存",
        "Language changed, but could not be saved.",
        "語言已切換，但暫時無法儲存",
        "言語は変更されましたが、保存できませんでした",
        "언어는 변경되었지만 저장하지 못했습니다",
    ],
    [
        "按 Ctrl + Alt + Space 叫出Kavrion并搜索",
        "Press Ctrl + Alt + Space to open KAVRION search",
        "按 Ctrl + Alt + Space 呼叫Kavrion並搜尋",
        "Ctrl + Alt + Space で KAVRION 検索を開く",
        "Ctrl + Alt + Space로 KAVRION 검색 열기",
    ],
    ["核心工具", "Core tools", "核心工具", "主要ツール", "핵심 도구"],
    ["刚刚", "Just now", "剛剛", "たった今", "방금"],
    ["{count} 分钟前", "{count} min ago", "{count} 分鐘前", "{count} 分前", "{count}분 전"],
    ["{count} 小时前", "{count} hr ago", "{count} 小時前", "{count} 時間前", "{count}시간 전"],
    [
        "移除 {name} 的最近记录", "Remove {name} from history", "移除 {name} 的最近紀錄", "{name} を履歴から削除",
        "기록에서 {name} 제거"
    ],
    [
        "无法找到Kavrion设置目录",
        "Unable to locate the KAVRION settings folder.",
        "無法找到Kavrion設定目錄",
        "KAVRIONの設定フォルダーが見つかりません。",
        "KAVRION 설정 폴더를 찾을 수 없습니다.",
    ],
    [
        "Wallpaper Engine 正在运行，但暂时无法读取预览",
        "Wallpaper Engine is running, but its preview cannot be read right now.",
        "Wallpaper Engine 正在執行，但暫時無法讀取預覽",
        "Wallpaper Engineは実行中ですが、現在プレビューを読み込めません。",
        "Wallpaper Engine이 실행 중이지만 지금은 미리 보기를 읽을 수 없습니다.",
    ],
    // Carried by two catalogues; the later registration is the one in force.
    [
        "退出未能完全确认",
        "Sign-out could not be fully confirmed",
        "未能完整確認登出",
        "ログアウトの完了を確認できませんでした",
        "로그아웃 완료를 확인하지 못했습니다",
    ],
    ["我的外设", "My gear", "我的周邊設備", "マイデバイス", "내 주변기기"],
    ["重新读取", "Try again", "重新讀取", "再読み込み", "다시 읽기"],
];

test("the API-error catalogue holds the service's wording in English", async () => {
    const table = await tableOf("i18n/i18n-api-errors.js");
    const rows = [
        ["登录尝试过于频繁，请 15 分钟后再试。", "Too many sign-in attempts. Try again in 15 minutes."],
        [
            "验证邮件已发送，请在 10 分钟内填写验证码，也可点击 24 小时内有效的验证链接。",
            "Verification email sent. Enter the code within 10 minutes, or use the link within 24 hours.",
        ],
        [
            "密码不能超过 72 个 UTF-8 字节，请减少字符后重试",
            "Password cannot exceed 72 UTF-8 bytes. Use fewer characters."
        ],
        ["暂时无法连接或确认会话 请稍后重试", "Unable to connect or verify your session. Try again later."],
        ["暂时未能完成 请稍后重试", "Could not complete this action. Try again later."],
    ];
    for (const [key, english] of rows) {
        assert.equal(table[key][0], english, key);
    }
    assert.equal(t("登录尝试过于频繁，请 15 分钟后再试。", undefined, "en"), rows[0][1]);
});

test("the main page shows the translations the catalogues promise", () => {
    for (const [key, ...expected] of TELLING_ROWS) {
        assert.deepEqual(
            ENTRY_LOCALES.map((locale) => t(key, undefined, locale)),
            expected,
            key,
        );
    }
});

// Native rejection texts that the tool directory registers again, and the English the main page shows.
const DIRECTORY_ENGLISH = [
    ["暂时无法连接Kavrion，请检查网络或代理设置", "Could not connect to KAVRION. Check your network or proxy."],
    [
        "网络组件暂时无法初始化，请检查代理设置后重启客户端",
        "Network initialization failed. Check proxy settings and restart."
    ],
    ["Windows 无法保护或恢复本机登录状态", "Windows could not protect or restore the local session"],
    ["无法创建登录状态目录", "Could not create the session storage folder"],
    ["无法保存登录状态", "Could not save your session"],
    ["无法保存登录状态，请检查磁盘空间", "Could not save the session. Check disk space."],
    ["无法更新登录状态，请稍后重试", "Could not update the session. Try again later."],
    [
        "无法安全退出旧账号，登录未开始，请检查本机目录权限",
        "Could not safely sign out the previous account. Check local folder permissions."
    ],
    [
        "无法安全退出旧账号，登录未开始，请检查磁盘空间",
        "Could not safely sign out the previous account. Check disk space."
    ],
    ["无法完成登录状态的安全保存", "Could not securely save the session"],
    ["服务端没有建立新的登录状态，请重新登录", "The server did not establish a new session. Sign in again."],
    ["登录状态已变化，请重新加载当前内容", "Your session changed. Reload the current content."],
];

test("the tool directory's wording of repeated native texts is the one in force", async () => {
    const directory = await tableOf("i18n/i18n-catalog-messages.js");
    for (const [key, english] of DIRECTORY_ENGLISH) {
        assert.equal(t(key, undefined, "en"), english, key);
        for (const [index, locale] of ENTRY_LOCALES.entries()) {
            assert.equal(t(key, undefined, locale), directory[key][index], `${key} ${locale}`);
        }
    }
});

test("a native rejection is translated only when the whole text matches", () => {
    const text = "壁纸预览读取超时";
    assert.equal(t(text, undefined, "en"), "Wallpaper preview timed out.");
    assert.equal(t(`${text}：C:\\Users\\壁纸.png`, undefined, "en"), `${text}：C:\\Users\\壁纸.png`);
    assert.equal(t(text, undefined, "zh-CN"), text);
});

test("a template segment that is a whole key is translated as one sentence", () => {
    setLocale("en", { persist: false });
    try {
        assert.equal(
            html`<p>请先保存当前战术板中的修改 确认后将在这个工作区打开所选内容</p>`,
            "<p>Save your board changes first. The selected content will open here.</p>",
        );
        assert.equal(
            html`<button aria-label="关闭搜索" title="工作区 · 搜索结果">${"关闭搜索"}</button>`,
            `<button aria-label="Close search" title="Workspace · Search results">关闭搜索</button>`,
        );
    } finally {
        setLocale("zh-CN", { persist: false });
    }
    assert.equal(dom.window.document.documentElement.lang, "zh-CN");
});
