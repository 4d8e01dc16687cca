import {forwardRef} from "react";
import {ABILITIES, AGENTS, MAPS} from "../data/game-tables.js";
import {Icon} from "../look/Icon.jsx";
import {ALL_SIDES, TABS} from "./browse-rows.js";

const QUERY_LIMIT = 150;
const SIDES = [ALL_SIDES, "进攻", "防守"];

export const SearchField = forwardRef(function SearchField({query, onQuery}, ref) {
    return (
        <div className="panel-search">
            <Icon name="search" size={16} />
            <input
                ref={ref}
                type="text"
                value={query}
                maxLength={QUERY_LIMIT}
                placeholder="搜索地图、英雄、点位…"
                aria-label="搜索地图、英雄、点位"
                spellCheck="false"
                onChange={(event) => onQuery(event.target.value)}
            />
            {query !== "" ? (
                <button
                    type="button"
                    className="icon-button"
                    aria-label="清空搜索"
                    title="清空搜索"
                    onClick={() => {
                        onQuery("");
                        ref.current?.focus();
                    }}
                >
                    <Icon name="close" size={14} />
                </button>
            ) : (
                <kbd className="key-hint">Ctrl F</kbd>
            )}
        </div>
    );
});

export function Tabs({tab, counts, onTab}) {
    return (
        <div className="panel-tabs" role="group" aria-label="点位范围">
            {TABS.map((entry) => (
                <button key={entry.id} type="button" aria-pressed={tab === entry.id} title={entry.tip} onClick={() => onTab(entry.id)}>
                    {entry.label}
                    {counts[entry.id] > 0 && <span className="tab-count">{counts[entry.id]}</span>}
                </button>
            ))}
        </div>
    );
}

function Select({label, all, value, options, disabled, onChange}) {
    return (
        <select aria-label={label} title={label} value={value} disabled={disabled} onChange={(event) => onChange(event.target.value)}>
            <option value="">{all}</option>
            {options.map((option) => (
                <option key={option.id} value={option.id}>{option.name}</option>
            ))}
        </select>
    );
}

export function Filters({filters, onFilters}) {
    const set = (patch) => onFilters({ ...filters, ...patch });
    const abilities = filters.agentId ? ABILITIES.filter((ability) => ability.agentId === filters.agentId) : [];
    return (
        <div className="panel-filters">
            <Select label="选择地图" all="全部地图" value={filters.mapId} options={MAPS} onChange={(mapId) => set({ mapId })} />
            <Select
                label="选择英雄"
                all="全部英雄"
                value={filters.agentId}
                options={AGENTS}
                onChange={(agentId) => set({ agentId, abilityId: "" })}
            />
            <Select
                label="选择技能"
                all="全部技能"
                value={filters.abilityId}
                options={abilities}
                disabled={!filters.agentId}
                onChange={(abilityId) => set({ abilityId })}
            />
            <div className="side-switch" role="group" aria-label="攻守筛选">
                {SIDES.map((side) => (
                    <button key={side} type="button" aria-pressed={filters.side === side} onClick={() => set({ side })}>
                        {side}
                    </button>
                ))}
            </div>
        </div>
    );
}
