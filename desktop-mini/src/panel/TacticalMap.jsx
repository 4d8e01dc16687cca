import {mapOf} from "../data/game-tables.js";
import {SafeImage} from "./SafeImage.jsx";

// The markers of a lineup on its map: where the player stands, and the smokes (numbered) or the
// spot where the utility lands. Null when there is nothing to show.
export function mapMarkers(lineup) {
    const markers = [];
    if (lineup.showPlayerPosition && lineup.playerPosition) {
        markers.push({ ...lineup.playerPosition, text: "站", tip: "玩家站位", kind: "player" });
    }
    if (lineup.contentType === "smoke" && lineup.smokePositions.length > 0) {
        lineup.smokePositions.forEach((smoke, index) => {
            markers.push({ x: smoke.x, y: smoke.y, text: String(index + 1), tip: smoke.label || `落点 ${index + 1}`, kind: "landing" });
        });
    } else {
        const landing = lineup.utilityPosition ?? lineup.position;
        if (lineup.showUtilityPosition && landing) {
            markers.push({ ...landing, text: "落", tip: "道具落点", kind: "landing" });
        }
    }
    return markers.length > 0 && mapOf(lineup.mapId) ? markers : null;
}

export function TacticalMap({lineup}) {
    const markers = mapMarkers(lineup);
    if (markers === null) {
        return null;
    }
    const map = mapOf(lineup.mapId);
    return (
        <details className="tactical-map" open>
            <summary>站位与落点</summary>
            <div className="tactical-frame">
                <SafeImage sources={[map.tacticalImage]} alt={`${map.name}站位与落点示意`} icon="map" />
                {markers.map((marker) => (
                    <span
                        key={`${marker.kind}-${marker.text}`}
                        className={`map-marker is-${marker.kind}`}
                        style={{ left: `${marker.x}%`, top: `${marker.y}%` }}
                        title={marker.tip}
                    >
                        {marker.text}
                    </span>
                ))}
            </div>
            <p className="map-legend"><span className="is-player">站位</span><span className="is-landing">落点</span></p>
        </details>
    );
}
