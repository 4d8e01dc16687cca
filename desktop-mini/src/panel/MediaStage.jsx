import {useState} from "react";
import {Icon} from "../look/Icon.jsx";
import {addressChain} from "./step-media.js";

// The picture or video of the current step. A failed picture tries its fallback once, then offers
// to load again, which recreates the element.
export function MediaStage({step, images, onEnlarge}) {
    const chain = step.kind === "image" ? addressChain(step, images, "previewUrl") : [step.url];
    const key = `${step.id}|${chain?.join(" ")}`;
    const [state, setState] = useState({ key, tried: 0, loaded: false, round: 0 });
    const current = state.key === key ? state : { key, tried: 0, loaded: false, round: 0 };
    const address = chain?.[current.tried];
    const failed = chain !== null && !address;
    const fail = () => setState({ ...current, tried: current.tried + 1, loaded: false });

    if (failed) {
        return (
            <div className="media-stage is-failed">
                <Icon name="image" size={22} />
                <p>{`${step.kind === "video" ? "演示视频" : "教学图片"}暂时未能载入`}</p>
                <button type="button" className="text-button" onClick={() => setState({ key, tried: 0, loaded: false, round: current.round + 1 })}>
                    重新加载
                </button>
            </div>
        );
    }
    if (step.kind === "video") {
        return (
            <div className="media-stage">
                <video key={current.round} src={address} poster={step.thumbnailUrl || undefined} controls playsInline preload="none" onError={fail} />
            </div>
        );
    }
    return (
        <button type="button" className="media-stage media-zoom" aria-label={`放大查看：${step.title}`} onClick={onEnlarge}>
            {!current.loaded && <span className="media-loading">载入教学图片…</span>}
            {address && (
                <img
                    key={`${current.round}-${current.tried}`}
                    className={current.loaded ? "is-loaded" : ""}
                    src={address}
                    alt={step.title}
                    draggable="false"
                    onLoad={() => setState({ ...current, loaded: true })}
                    onError={fail}
                />
            )}
            <span className="media-badge"><Icon name="expand" size={13} />放大</span>
        </button>
    );
}
