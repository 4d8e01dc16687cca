import {useEffect, useRef, useState} from "react";
import {Icon} from "../look/Icon.jsx";
import {addressChain} from "./step-media.js";

const enabledButtons = (dialog) => [...dialog.querySelectorAll("button")].filter((button) => !button.disabled);

// The step's picture at full size in a modal dialog. Focus moves in when it opens and back when it
// closes; Escape closes only the dialog and Tab stays inside it.
export function Enlarged({step, images, onClose, onOpenSite}) {
    const dialog = useRef(null);
    const [tried, setTried] = useState(0);
    const [zoomed, setZoomed] = useState(false);
    const chain = addressChain(step, images, "url") ?? [];
    const address = chain[tried];

    useEffect(() => {
        const before = document.activeElement;
        enabledButtons(dialog.current)[0]?.focus();
        return () => before?.focus?.();
    }, []);

    const onKeyDown = (event) => {
        if (event.key === "Escape") {
            event.preventDefault();
            event.stopPropagation();
            onClose();
        } else if (event.key === "Tab") {
            const buttons = enabledButtons(dialog.current);
            const at = buttons.indexOf(document.activeElement);
            const next = (at + (event.shiftKey ? -1 : 1) + buttons.length) % buttons.length;
            event.preventDefault();
            buttons[next]?.focus();
        }
    };

    return (
        <div className="enlarged-backdrop">
            <div ref={dialog} className="enlarged" role="dialog" aria-modal="true" aria-label={step.title} onKeyDown={onKeyDown}>
                <div className="enlarged-bar">
                    <h3>{step.title}</h3>
                    <button type="button" className="icon-button" aria-label="关闭大图" title="关闭大图" onClick={onClose}>
                        <Icon name="close" size={16} />
                    </button>
                </div>
                {address ? (
                    <button
                        type="button"
                        className={`enlarged-image${zoomed ? " is-zoomed" : ""}`}
                        aria-label={zoomed ? "恢复图片大小" : "放大图片至两倍"}
                        onClick={() => setZoomed(!zoomed)}
                    >
                        <img src={address} alt={step.title} draggable="false" onError={() => setTried(tried + 1)} />
                    </button>
                ) : (
                    <p className="enlarged-missing">原图暂时无法载入，可前往网站查看。</p>
                )}
                <div className="enlarged-foot">
                    <span>{zoomed ? "已放大 2× · 滚动查看细节，再次点击还原" : "点击图片，放大查看站位与瞄点"}</span>
                    <button type="button" className="text-button" onClick={onOpenSite}>在网站打开</button>
                </div>
            </div>
        </div>
    );
}
