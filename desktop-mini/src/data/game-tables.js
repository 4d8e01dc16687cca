// The game's maps, agents and abilities, from the one table the client's pages share, with the
// addresses of their pictures on the service's site.
import {contentCatalog} from "../../../src-ui/content/content-data.js";
import {SITE_ORIGIN} from "./media.js";

const MAPS_FOLDER = `${SITE_ORIGIN}/valorant/maps/`;
const AGENTS_FOLDER = `${SITE_ORIGIN}/valorant/thumbnails/agents/`;
const ABILITIES_FOLDER = `${SITE_ORIGIN}/valorant/thumbnails/abilities/`;

export const MAPS = Object.freeze(contentCatalog.maps.map(({id, name, officialName}) => Object.freeze({
    id,
    name,
    officialName,
    tacticalImage: `${MAPS_FOLDER}${id}-map.png`,
    splashImage: `${MAPS_FOLDER}${id}-thumb.png`,
})));

export const AGENTS = Object.freeze(contentCatalog.agents.map(({id, name}) => Object.freeze({
    id,
    name,
    image: `${AGENTS_FOLDER}${id}.webp`,
})));

export const ABILITIES = Object.freeze(contentCatalog.abilities.map(({id, agentId, name}) => Object.freeze({
    id,
    agentId,
    name,
    image: `${ABILITIES_FOLDER}${id}.webp`,
})));

const byId = (items) => new Map(items.map((item) => [item.id, item]));
const mapsById = byId(MAPS);
const agentsById = byId(AGENTS);
const abilitiesById = byId(ABILITIES);

export const mapOf = (id) => mapsById.get(id) ?? null;
export const agentOf = (id) => agentsById.get(id) ?? null;
export const abilityOf = (id) => abilitiesById.get(id) ?? null;
