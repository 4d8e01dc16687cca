import {useCallback, useEffect, useRef, useState} from "react";
import {invokeCommand} from "../bridge.js";
import {abilityOf, agentOf, mapOf} from "../data/game-tables.js";
import {parseStepText} from "../data/steps.js";
import {BrandMark} from "../look/BrandMark.jsx";
import {Icon} from "../look/Icon.jsx";
import {IMAGE_FAILED, useOfflineImages} from "../offline/use-offline-images.js";
import {useEvent} from "../subscription.js";
import {cardKeyHint} from "./card-keys.js";
import {useCardLoad} from "./card-load.js";
import {useCardState} from "./card-state.js";

export const CARD_NAME = "副屏点位卡";
const SIZES = [["s", "小"], ["m", "中"], ["l", "大"]];
const WHEEL_DISTANCE = 4;
export const WHEEL_INTERVAL_MS = 260;
const MIN_PROGRESS = 0.04;

const ignore = () => {};
const send = (name, args) => invokeCommand(name, args).catch(ignore);
const clamp = (value, last) => Math.min(Math.max(value, 0), Math.max(last, 0));
const twoDigits = (value) => String(value).padStart(2, "0");

function metaLine(lineup) {
    const parts = [
        mapOf(lineup.mapId)?.name ?? lineup.mapId,
        lineup.site,
        lineup.contentType === "wallbang" ? "所有英雄通用" : agentOf(lineup.agentId)?.name,
        abilityOf(lineup.abilityId)?.name,
    ];
    return parts.filter(Boolean).join(" · ");
}

function TitleBar({card, lineup}) {
    const startDrag = (event) => {
        if (event.button === 0 && !event.target.closest("button")) {
            send("mini_card_start_drag");
        }
    };
    const title = lineup?.title ?? CARD_NAME;
    return (
        <header className="card-title-bar" onMouseDown={startDrag}>
            <BrandMark />
            <div className="card-heading">
                <h1 className="card-title" title={title}>{title}</h1>
                {lineup && (
                    <p className="card-meta">
                        <span className={`card-side${lineup.side === "防守" ? " is-defence" : ""}`}>{lineup.side}</span>
                        <span className="card-meta-text">{metaLine(lineup)}</span>
                    </p>
                )}
            </div>
            <div className="card-sizes" role="group" aria-label="卡片大小">
                {SIZES.map(([size, label]) => (
                    <button
                        key={size}
                        type="button"
                        title={`${label}尺寸`}
                        aria-pressed={card.size === size}
                        onClick={() => send("mini_card_set_size", { size })}
                    >
                        {label}
                    </button>
                ))}
            </div>
            <button type="button" className="card-close" aria-label="关闭副屏点位卡" title="关闭" onClick={() => send("mini_card_close")}>
                <Icon name="close" size={16} />
            </button>
        </header>
    );
}

function SavingBox({load}) {
    const known = load.total > 0;
    const share = known ? Math.max(MIN_PROGRESS, Math.min(1, load.done / load.total)) : MIN_PROGRESS;
    return (
        <div className="card-status" role="status">
            <p className="card-status-title">正在保存到本机</p>
            <p className="card-status-detail">{known ? `${load.done} / ${load.total} 张步骤图` : "读取点位详情…"}</p>
            <div className="card-progress"><span style={{ width: `${share * 100}%` }} /></div>
        </div>
    );
}

function FailedBox({load, redownload}) {
    return (
        <div className="card-status" role="alert">
            <p className="card-status-title">暂时无法显示这个点位</p>
            <p className="card-status-detail">{load.text}</p>
            <button type="button" className="card-retry" onClick={redownload}>重新下载</button>
        </div>
    );
}

// The address the current step shows: its stored image, the network preview when there is no
// stored one or it failed, else nothing yet.
function imageOf(step, images) {
    if (step.offline === undefined) {
        return step.previewUrl;
    }
    const stored = images[step.offline];
    if (stored === IMAGE_FAILED) {
        return step.previewUrl;
    }
    return stored?.url ?? "";
}

function StepView({steps, current, images, turn, onWheel}) {
    const step = steps[current];
    const address = imageOf(step, images);
    const several = steps.length > 1;
    return (
        <div className="card-image" onWheel={onWheel}>
            {address ? <img src={address} alt={step.title} draggable="false" /> : <div className="card-placeholder" aria-label={step.title} />}
            {several && (
                <>
                    <ol className="card-marks" aria-hidden="true">
                        {steps.map((item, index) => (
                            <li key={item.id} className={index === current ? "is-current" : index < current ? "is-done" : ""} />
                        ))}
                    </ol>
                    {current > 0 && (
                        <button type="button" className="card-turn card-previous" aria-label="上一步" onClick={() => turn(-1)}>
                            <Icon name="back" />
                        </button>
                    )}
                    {current < steps.length - 1 && (
                        <button type="button" className="card-turn card-next" aria-label="下一步" onClick={() => turn(1)}>
                            <Icon name="arrow" />
                        </button>
                    )}
                    <span className="card-counter">{`${twoDigits(current + 1)}/${twoDigits(steps.length)}`}</span>
                </>
            )}
        </div>
    );
}

function Notes({card, step, stepCount}) {
    const parsed = step ? parseStepText(step.description) : null;
    const text = parsed ? parsed.text || step.title : "";
    const hint = cardKeyHint(card.keys);
    let keys = null;
    if (card.keysError) {
        keys = (
            <span className="card-keys is-warning" title={card.keysError}>
                <Icon name="keyboard" size={15} />
                快捷键不可用
            </span>
        );
    } else if (stepCount > 1 && hint) {
        keys = <span className="card-keys">{hint}</span>;
    }
    return (
        <footer className="card-notes">
            <p className="card-note-text">
                {parsed?.text && parsed.label && <strong className="card-role">{parsed.label}</strong>}
                {text}
            </p>
            {keys}
        </footer>
    );
}

function useStepPaging(card, count) {
    const [step, setStep] = useState(card.step);
    const last = useRef({ count, wheelAt: -Infinity });
    last.current.count = count;
    useEffect(() => setStep(card.step), [card.nonce, card.step]);
    const turn = useCallback((delta) => {
        setStep((shown) => clamp(clamp(shown, last.current.count - 1) + delta, last.current.count - 1));
    }, []);
    useEvent("mini:card-step", (payload) => (payload === 1 || payload === -1) && turn(payload));
    const onWheel = (event) => {
        const now = Date.now();
        if (last.current.count < 2 || Math.abs(event.deltaY) < WHEEL_DISTANCE || now - last.current.wheelAt < WHEEL_INTERVAL_MS) {
            return;
        }
        last.current.wheelAt = now;
        turn(event.deltaY > 0 ? 1 : -1);
    };
    return { current: clamp(step, count - 1), turn, onWheel };
}

function Card({card}) {
    const {load, redownload} = useCardLoad(card.open ? card.lineupId : null);
    const ready = load.kind === "ready";
    const steps = ready ? load.steps : [];
    const {current, turn, onWheel} = useStepPaging(card, steps.length);
    const offlineIndexes = steps.map((step) => step.offline).filter((index) => index !== undefined);
    const showsEntry = ready && card.open && load.entry.id === card.lineupId;
    const startAt = Math.max(0, offlineIndexes.indexOf(steps[current]?.offline));
    const images = useOfflineImages(showsEntry ? load.entry.id : null, offlineIndexes, load.entry?.savedAt, startAt);
    return (
        <section className={`card card-${card.size}`} aria-label={CARD_NAME}>
            <TitleBar card={card} lineup={ready ? load.lineup : null} />
            <div className="card-media">
                {load.kind === "saving" && <SavingBox load={load} />}
                {load.kind === "failed" && <FailedBox load={load} redownload={redownload} />}
                {ready && <StepView steps={steps} current={current} images={images} turn={turn} onWheel={onWheel} />}
            </div>
            <Notes card={card} step={ready ? steps[current] : null} stepCount={steps.length} />
        </section>
    );
}

// The lineup card's surface: an empty, transparent stage unless the card is open on a lineup.
export function CardPage() {
    const card = useCardState();
    return <main className="card-stage">{card.open && card.lineupId ? <Card card={card} /> : null}</main>;
}
