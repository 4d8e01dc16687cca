import {useState} from "react";
import {abilityOf, agentOf, mapOf} from "../data/game-tables.js";
import {lineupPageUrl} from "../data/library.js";
import {buildSteps, parseStepText} from "../data/steps.js";
import {Icon} from "../look/Icon.jsx";
import {OfflineButton} from "../offline/OfflineButton.jsx";
import {storedDateText} from "../offline/offline-format.js";
import {lineupOfflineState} from "../offline/offline-view.js";
import {useOfflineImages} from "../offline/use-offline-images.js";
import {Enlarged} from "./Enlarged.jsx";
import {MediaStage} from "./MediaStage.jsx";
import {SafeImage} from "./SafeImage.jsx";
import {DEFENCE} from "./RowCard.jsx";
import {pinStep, stepNumber} from "./step-media.js";
import {TacticalMap} from "./TacticalMap.jsx";

const PIN_TIP = "在副屏上置顶显示这个点位的步骤图，不会抢走游戏焦点";
const NO_IMAGES = "这个点位暂无教学图片";

function StoredNote({detail}) {
    if (detail?.offline) {
        const {entry} = detail.offline;
        const kept = entry.origin === "card" ? "已缓存到本机" : "已保存到本机";
        return <p className="detail-note is-stored">{`${kept} · ${storedDateText(entry.savedAt)}，断网也能查看`}</p>;
    }
    return detail?.stale ? <p className="detail-note">当前展示本地缓存的教程</p> : null;
}

function Heading({lineup}) {
    const agent = agentOf(lineup.agentId);
    const ability = abilityOf(lineup.abilityId);
    return (
        <div className="detail-heading">
            <h2>{lineup.title}</h2>
            <p className="detail-kit">
                {agent && <SafeImage className="agent-avatar" sources={[agent.image]} icon="agent" />}
                <span>{lineup.contentType === "wallbang" ? "所有英雄通用" : (agent?.name ?? lineup.agentId)}</span>
                {ability && <span>{ability.name}</span>}
                {lineup.difficulty && <span className="tag">{lineup.difficulty}</span>}
            </p>
        </div>
    );
}

function Steps({steps, current, setCurrent, images, onEnlarge}) {
    const step = steps[current];
    const {label, text} = parseStepText(step.description);
    return (
        <div className="detail-steps">
            <div className="step-tabs" role="group" aria-label="教学步骤">
                {steps.map((entry, position) => (
                    <button key={entry.id} type="button" aria-pressed={position === current} onClick={() => setCurrent(position)}>
                        {entry.kind === "video" ? <Icon name="play" size={12} /> : <b>{stepNumber(position)}</b>}
                        <span>{entry.title}</span>
                    </button>
                ))}
            </div>
            <MediaStage step={step} images={images} onEnlarge={onEnlarge} />
            {(label || text) && (
                <p className="step-text">
                    {label && <span className="step-role">{label}</span>}
                    {text}
                </p>
            )}
            {steps.length > 1 && (
                <div className="step-pager">
                    <button type="button" disabled={current === 0} onClick={() => setCurrent(current - 1)}>上一步</button>
                    <span>{`${current + 1} / ${steps.length}`}</span>
                    <button type="button" disabled={current === steps.length - 1} onClick={() => setCurrent(current + 1)}>下一步</button>
                </div>
            )}
        </div>
    );
}

// One lineup's tutorial: keyed by the lineup, so another lineup starts on its first step.
export function DetailView({row, loads, panel}) {
    const {detail, loading, error} = loads;
    const [current, setCurrent] = useState(0);
    const [enlarged, setEnlarged] = useState(false);
    const lineup = detail?.lineup ?? row;
    const steps = detail ? (detail.offline?.steps ?? buildSteps(detail.lineup)) : [];
    const stored = steps.filter((step) => step.offline !== undefined).map((step) => step.offline);
    const entry = detail?.offline?.entry;
    const images = useOfflineImages(entry?.id ?? null, stored, entry?.savedAt, Math.max(0, stored.indexOf(steps[current]?.offline)));
    const step = steps[Math.min(current, steps.length - 1)];
    const map = mapOf(lineup.mapId);
    const openSite = () => panel.action("mini_open_external", { url: lineupPageUrl(row.id) });
    const hasImage = steps.some((entry) => entry.kind === "image");
    const onCard = panel.card.open && panel.card.lineupId === row.id;

    return (
        <section className="detail-view panel-view" aria-label="点位详情">
            <div className="detail-toolbar">
                <button type="button" className="text-button" onClick={panel.back}>
                    <Icon name="back" size={15} />点位列表
                </button>
                <span className="detail-map">{map?.name ?? lineup.mapId}</span>
                <span className={`side-text${lineup.side === DEFENCE ? " is-defence" : ""}`}>{lineup.side}</span>
                <button type="button" className="text-button detail-site" onClick={openSite}>
                    完整网站查看<Icon name="external" size={13} />
                </button>
            </div>
            <div className="detail-body">
                <Heading lineup={lineup} />
                {error && (
                    <p className="load-error" role="alert">
                        {error}
                        <button type="button" className="text-button" onClick={panel.retry}>重试</button>
                    </p>
                )}
                <StoredNote detail={detail} />
                {loading && !detail && (
                    <div className="media-stage is-waiting"><span className="media-loading">正在读取站位、瞄点与落点…</span></div>
                )}
                {step && <Steps steps={steps} current={steps.indexOf(step)} setCurrent={setCurrent} images={images} onEnlarge={() => setEnlarged(true)} />}
                {detail && !step && !error && (
                    <div className="detail-empty">
                        <p>{NO_IMAGES}</p>
                        <button type="button" className="text-button" onClick={openSite}>前往完整网站查看</button>
                    </div>
                )}
                {detail?.lineup.description && (
                    <div className="detail-description">
                        <h3>投掷说明</h3>
                        <p>{detail.lineup.description}</p>
                    </div>
                )}
                <TacticalMap lineup={lineup} />
            </div>
            <div className="detail-actions">
                <button type="button" aria-pressed={panel.favorite} onClick={() => panel.star(row.id)}>
                    <Icon name="star" size={16} />{panel.favorite ? "已收藏" : "收藏点位"}
                </button>
                <OfflineButton lineupId={row.id} state={lineupOfflineState(panel.view, row.id)} action={panel.action} />
                <button
                    type="button"
                    disabled={!hasImage}
                    title={hasImage ? PIN_TIP : NO_IMAGES}
                    onClick={() => panel.action("mini_card_open", { lineupId: row.id, step: pinStep(steps, steps.indexOf(step)) })}
                >
                    <Icon name="monitor" size={16} />{onCard ? "同步到副屏" : "固定到副屏"}
                </button>
            </div>
            {enlarged && step?.kind === "image" && (
                <Enlarged step={step} images={images} onClose={() => setEnlarged(false)} onOpenSite={openSite} />
            )}
        </section>
    );
}
