import {abilityOf, agentOf, mapOf} from "../data/game-tables.js";
import {imageUrls} from "../data/media.js";
import {Icon} from "../look/Icon.jsx";
import {OfflineBadge} from "../offline/OfflineButton.jsx";
import {SafeImage} from "./SafeImage.jsx";

export const DEFENCE = "防守";

// "通用穿墙" for a wallbang, else the agent and the ability by name (or id).
export function rowKit(row) {
    if (row.contentType === "wallbang") {
        return "通用穿墙";
    }
    const agent = agentOf(row.agentId)?.name ?? row.agentId;
    const ability = abilityOf(row.abilityId)?.name ?? row.abilityId;
    return [agent, ability].filter(Boolean).join(" · ");
}

export function SideBadge({side}) {
    return <span className={`side-badge${side === DEFENCE ? " is-defence" : ""}`}>{side || "点位"}</span>;
}

// One lineup of the list: opening it shows its detail; the star keeps it among the favourites.
export function RowCard({row, favorite, offlineState, onOpen, onStar}) {
    const map = mapOf(row.mapId);
    const cover = [imageUrls(row.previewImage).thumbnailUrl, map?.splashImage ?? ""];
    // Only a copy the user keeps is badged; the card's own copy is its business.
    const badge = offlineState.kind === "card" || offlineState.kind === "failed" ? null : offlineState;
    return (
        <li className="row-card">
            <button type="button" className="row-open" aria-label={`查看${row.title}`} onClick={() => onOpen(row)}>
                <span className="row-cover">
                    <SafeImage sources={cover} icon="map" />
                    <SideBadge side={row.side} />
                    {badge && <OfflineBadge state={badge} />}
                </span>
                <span className="row-text">
                    <span className="row-place">{[map?.name ?? row.mapId, row.area].filter(Boolean).join(" · ")}</span>
                    <span className="row-title">{row.title}</span>
                    <span className="row-kit">{rowKit(row)}</span>
                </span>
            </button>
            <button
                type="button"
                className={`row-star${favorite ? " is-on" : ""}`}
                aria-label={favorite ? "取消收藏" : "收藏点位"}
                title={favorite ? "取消收藏" : "收藏点位"}
                aria-pressed={favorite}
                onClick={() => onStar(row.id)}
            >
                <Icon name="star" size={16} />
            </button>
        </li>
    );
}
