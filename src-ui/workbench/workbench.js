// The home page: where the user left off (recent items and favourite lineups), their own strategies
// and four map shortcuts, all drawn from the task store's snapshot at each render. It never navigates
// by itself: every action goes through the frame's callbacks.
import {contentCatalog} from "../content/content-data.js";
import {html, onLocaleChange, registerMessages, t} from "../i18n/i18n.js";
import "../i18n/i18n-shell-messages.js";
import "../i18n/i18n-workbench-messages.js";
import {taskGameLabel} from "../tasks/task-display.js";
import {escapeHtml, icon} from "../common/ui.js";
import {activitySection, copy, TABS} from "./workbench-rows.js";

// The pin button's texts and the texts with which pinning can fail, so the frame's toast shows them
// translated. Each entry: English, Traditional Chinese, Japanese, Korean.
// clang-format off
export const workbenchMessages = Object.freeze({
    "固定到副屏": ["Pin to second screen", "固定到副螢幕", "サブ画面に固定", "보조 화면에 고정"],
    "把 {name} 固定到副屏": ["Pin {name} to the second screen", "把 {name} 固定到副螢幕", "{name} をサブ画面に固定", "{name}을(를) 보조 화면에 고정"],
    "已固定到副屏，点击卡片不会让游戏失去焦点": [
        "Pinned to the second screen. Clicking the card keeps the game in focus.",
        "已固定到副螢幕，點擊卡片不會讓遊戲失去焦點",
        "サブ画面に固定しました。カードをクリックしてもゲームのフォーカスは外れません",
        "보조 화면에 고정했습니다. 카드를 눌러도 게임 포커스가 유지됩니다",
    ],
    "副屏点位卡暂时不可用": [
        "The second-screen card is unavailable right now",
        "副螢幕點位卡暫時無法使用",
        "サブ画面カードは現在利用できません",
        "보조 화면 카드를 지금 사용할 수 없습니다",
    ],
    "副屏点位卡暂时无法创建": [
        "Could not open the second-screen card",
        "副螢幕點位卡暫時無法建立",
        "サブ画面カードを開けませんでした",
        "보조 화면 카드를 열지 못했습니다",
    ],
    "副屏点位卡状态暂时不可用": [
        "The second-screen card is busy. Please try again.",
        "副螢幕點位卡狀態暫時無法使用",
        "サブ画面カードの状態を取得できません。もう一度お試しください",
        "보조 화면 카드 상태를 확인할 수 없습니다. 다시 시도해 주세요",
    ],
    "离线保存队列已满，请等待当前下载完成": [
        "The offline queue is full. Wait for the current downloads to finish.",
        "離線儲存佇列已滿，請等待目前下載完成",
        "オフライン保存の待ち行列がいっぱいです。現在のダウンロードの完了をお待ちください",
        "오프라인 저장 대기열이 가득 찼습니다. 현재 다운로드가 끝날 때까지 기다려 주세요",
    ],
    "离线目录不可用，暂时无法保存到本机": [
        "The offline folder is unavailable, so nothing can be saved to this PC right now",
        "離線目錄無法使用，暫時無法儲存到本機",
        "オフラインフォルダーが使えないため、現在この PC に保存できません",
        "오프라인 폴더를 사용할 수 없어 지금은 이 PC에 저장할 수 없습니다",
    ],
    "离线空间已满（512 MB），请先删除部分离线点位": [
        "Offline storage is full (512 MB). Delete some offline lineups first.",
        "離線空間已滿（512 MB），請先刪除部分離線點位",
        "オフライン容量がいっぱいです（512 MB）。先に一部のオフラインラインナップを削除してください",
        "오프라인 공간이 가득 찼습니다(512 MB). 먼저 일부 오프라인 라인업을 삭제해 주세요",
    ],
    "点位编号无效": ["Invalid lineup number", "點位編號無效", "ラインナップ番号が無効です", "라인업 번호가 올바르지 않습니다"],
    "显示器不可用": ["No display is available", "顯示器無法使用", "ディスプレイが見つかりません", "디스플레이를 사용할 수 없습니다"],
    "无法移动副屏点位卡": [
        "Could not move the second-screen card",
        "無法移動副螢幕點位卡",
        "サブ画面カードを移動できませんでした",
        "보조 화면 카드를 옮기지 못했습니다",
    ],
    "无法调整副屏点位卡大小": [
        "Could not resize the second-screen card",
        "無法調整副螢幕點位卡大小",
        "サブ画面カードのサイズを変更できませんでした",
        "보조 화면 카드 크기를 바꾸지 못했습니다",
    ],
    "此页面无权调用桌面功能": [
        "This page cannot use desktop features",
        "此頁面無權呼叫桌面功能",
        "このページではデスクトップ機能を使えません",
        "이 페이지에서는 데스크톱 기능을 사용할 수 없습니다",
    ],
});
// clang-format on
registerMessages(workbenchMessages);

const STRATEGY_LIMIT = 4;
const FEATURED_MAPS = Object.freeze(["ascent", "haven", "bind", "lotus"]);
const FALLBACK_STRATEGY_MAP = "ascent";
const EDITING_ACCESS = new Set(["owner", "editor", "share-edit"]);
const mapIds = new Set(contentCatalog.maps.map((map) => map.id));

function heading(snapshot) {
    const line = snapshot.recents.length > 0 ? html`上次看到的点位和打开的战术，都在这里`
                                             : html`选择一张地图，开始你的第一次准备`;
    const refresh = snapshot.loading
        ? html`<button type="button" class="secondary task-refresh" data-workbench="refresh"
            disabled>${icon("refresh")}<span>正在同步</span></button>`
        : html`<button type="button" class="secondary task-refresh"
            data-workbench="refresh">${icon("refresh")}<span>刷新内容</span></button>`;
    return html`<header class="task-heading">
        <div><small>你的Kavrion</small><h2>继续准备</h2><p>${line}</p></div>${refresh}
      </header>`;
}

function strategyPicture(mapId) {
    if (!mapId) {
        return icon("layers");
    }
    const shown = mapIds.has(mapId) ? mapId : FALLBACK_STRATEGY_MAP;
    return `<img src="assets/valorant/maps/${shown}-map.png" alt="" loading="lazy" />`;
}

function strategyButton(strategy) {
    const access = EDITING_ACCESS.has(strategy.access) ? t("继续编辑") : t("查看");
    const details = [taskGameLabel("map", strategy.mapId), access].filter((text) => text !== "").join(" · ");
    const label = copy(strategy.title || strategy.name, details);
    const picture = strategyPicture(strategy.mapId);
    return `<button type="button" data-task-path="${escapeHtml(strategy.path)}">${picture}${label}</button>`;
}

function strategyState({ iconName = "layers", title = "", text, button = "" }) {
    const heading = title ? `<h4>${title}</h4>` : "";
    return `<div class="task-strategy-empty">${iconName ? icon(iconName) : ""}${heading}<p>${text}</p>${button}</div>`;
}

function strategyBody(snapshot, signedIn) {
    if (!signedIn) {
        return strategyState({
            title: html`让团队思路接着走`,
            text: html`登录后，在这里找到你保存的战术`,
            button: html`<button type="button" class="text-button"
                data-workbench="login">登录并同步${icon("arrow")}</button>`,
        });
    }
    if (snapshot.errors.strategies) {
        return strategyState({
            iconName: "",
            text: escapeHtml(t(snapshot.errors.strategies)),
            button: html`<button type="button" class="text-button" data-workbench="refresh">重新读取</button>`,
        });
    }
    if (snapshot.strategies.length > 0) {
        const buttons = snapshot.strategies.slice(0, STRATEGY_LIMIT).map(strategyButton).join("");
        return `<div class="task-strategy-list">${buttons}</div>`;
    }
    if (snapshot.loading) {
        return strategyState({ title: html`正在读取战术`, text: html`稍等片刻` });
    }
    return strategyState({ title: html`第一套战术，从这里开始`, text: html`在完整战术板中安排英雄、技能与行动步骤` });
}

function strategiesSection(snapshot, signedIn) {
    const [layers, arrow, upRight] = [icon("layers"), icon("arrow"), icon("upRight")];
    return html`<section class="task-strategies">
        <div class="task-section-bar">
          <h3>我的战术</h3>
          <button type="button" class="icon-button" data-task-path="/tactics/playbook" title="打开战术库"
            aria-label="打开战术库">${upRight}</button>
        </div>
        ${strategyBody(snapshot, signedIn)}
        <div class="task-strategy-actions">
          <button type="button" class="secondary"
            data-task-path="/tactics">${layers}<span>打开战术板</span>${arrow}</button>
          <button type="button" class="text-button" data-task-path="/tactics/community">${upRight}发现社区战术</button>
        </div>
      </section>`;
}

function mapShortcut(mapId, lineups) {
    const count = lineups.filter((lineup) => lineup.mapId === mapId).length;
    const caption = count > 0 ? t("{count} 个点位", { count }) : t("查看地图点位");
    const image = `<img src="assets/${mapId}-thumb.png" alt="" loading="lazy" />`;
    return `<button type="button" class="task-map-shortcut" data-task-path="/maps?mapId=${mapId}">${image}${
        copy(taskGameLabel("map", mapId), caption)}${icon("arrow")}</button>`;
}

function mapsSection(snapshot) {
    const shortcuts = FEATURED_MAPS.map((mapId) => mapShortcut(mapId, snapshot.lineups)).join("");
    return html`<section class="task-maps">
        <div class="section-heading">
          <h3>按地图查找</h3>
          <button type="button" class="text-button" data-task-path="/maps">全部地图${icon("arrow")}</button>
        </div>
        <div class="task-map-grid">${shortcuts}</div>
      </section>`;
}

function dataNotice(snapshot) {
    const error = snapshot.errors.storage ?? snapshot.errors.lineups;
    return error ? `<p class="task-data-notice" role="status">${escapeHtml(t(error))}</p>` : "";
}

function list(value) {
    return Array.isArray(value) ? value : [];
}

// The snapshot with every part the page reads present, whatever the store handed over.
function snapshotOf(value) {
    const errors = value?.errors !== null && typeof value?.errors === "object" ? value.errors : {};
    return {
        lineups: list(value?.lineups),
        strategies: list(value?.strategies),
        favorites: list(value?.favorites),
        recents: list(value?.recents),
        loading: value?.loading === true,
        errors,
    };
}

function page(tab, { snapshot, signedIn, canPin }) {
    return html`<div class="task-workbench">
        ${heading(snapshot)}
        <div class="task-workbench-grid">
          ${activitySection(tab, {
        snapshot,
        signedIn,
        canPin
    })}
          ${strategiesSection(snapshot, signedIn)}
        </div>
        ${mapsSection(snapshot)}
        ${dataNotice(snapshot)}
      </div>`;
}

export function createWorkbench(host, deps) {
    let tab = TABS.recent;

    function render() {
        host.innerHTML = page(tab, {
            snapshot: snapshotOf(deps.getSnapshot?.()),
            signedIn: Boolean(deps.getUser?.()),
            canPin: typeof deps.onPin === "function",
        });
    }

    function selectTab(next) {
        if (!Object.hasOwn(TABS, next)) {
            return;
        }
        tab = next;
        render();
        host.querySelector(`[data-workbench-tab="${next}"]`)?.focus();
    }

    function workbenchAction(action) {
        if (action === "login") {
            deps.onLogin?.();
        } else if (action === "refresh") {
            deps.onRefresh?.();
        } else if (action === "search") {
            host.ownerDocument.querySelector('[data-shell="search"]')?.click();
        }
    }

    function onClick(event) {
        const button = event.target?.closest?.("button");
        if (!button || !host.contains(button) || button.disabled) {
            return;
        }
        const data = button.dataset;
        if (data.taskPath !== undefined) {
            deps.onOpen?.(data.taskPath);
        } else if (data.removeRecent !== undefined) {
            deps.onRemove?.(data.removeRecent);
        } else if (data.pinLineup !== undefined) {
            deps.onPin?.(Number(data.pinLineup));
        } else if (data.workbenchTab !== undefined) {
            selectTab(data.workbenchTab);
        } else if (data.workbench !== undefined) {
            workbenchAction(data.workbench);
        }
    }

    // Image errors do not bubble: listened for while they pass down.
    function onImageError(event) {
        const image = event.target;
        if (image?.tagName === "IMG" && host.contains(image)) {
            image.hidden = true;
            image.parentElement?.classList.add("image-unavailable");
        }
    }

    host.addEventListener("click", onClick);
    host.addEventListener("error", onImageError, true);
    const stopFollowingLocale = onLocaleChange(render);
    render();

    return {
        render,
        destroy() {
            stopFollowingLocale();
            host.removeEventListener("click", onClick);
            host.removeEventListener("error", onImageError, true);
        },
    };
}
