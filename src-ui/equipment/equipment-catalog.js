// The product catalogue's rules: model names and keys, the validation of a catalogue document, and the
// index that joins the built-in catalogue with a downloaded one. A downloaded catalogue can add
// products and pictures but never move a name that one product has to another.
import {imageError, LIMITS, MAX_IMAGE_BYTES} from "./equipment-image-rules.js";

export const IMAGE_CATEGORIES = Object.freeze(["mouse", "keyboard", "display", "headphones"]);

const CONTROL = /[\u0000-\u001F\u007F]/;
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;
const REVISION = /^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$/;
const PRODUCT_ID = /^[a-z0-9][a-z0-9_-]{0,79}$/;
const IMAGE_PATH = /^assets\/equipment\/[a-z0-9][a-z0-9_-]{0,119}\.(?:png|jpg|jpeg|webp)$/;
const DIGEST = /^[0-9a-fA-F]{64}$/;

// Only case, Unicode typography and white space are made alike; anything else is a different name.
export function normalizeEquipmentImageName(category, name) {
    if (!IMAGE_CATEGORIES.includes(category) || typeof name !== "string" || name.length > LIMITS.nameUnits
        || CONTROL.test(name)) {
        return "";
    }
    const text = name.normalize("NFKC").trim().toLowerCase().replace(/\s+/g, " ");
    return LETTER_OR_DIGIT.test(text) ? text : "";
}

// The JSON text of [category, normalised name], or the empty text.
export function modelKey(category, name) {
    const normalised = normalizeEquipmentImageName(category, name);
    return normalised === "" ? "" : JSON.stringify([category, normalised]);
}

function isObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
}

function require(condition) {
    if (!condition) {
        throw imageError("INVALID_CATALOG");
    }
}

function httpsAddress(value) {
    require(typeof value === "string" && value.length <= LIMITS.sourceUrl);
    const url = new URL(value);
    require(url.protocol === "https:" && url.username === "" && url.password === "");
    return value;
}

function validImage(image) {
    require(isObject(image) && typeof image.path === "string" && IMAGE_PATH.test(image.path));
    require(Number.isInteger(image.bytes) && image.bytes >= 1 && image.bytes <= MAX_IMAGE_BYTES);
    require(typeof image.sha256 === "string" && DIGEST.test(image.sha256));
    return Object.freeze({ path: image.path, bytes: image.bytes, sha256: image.sha256.toLowerCase() });
}

function validProduct(product) {
    require(isObject(product) && typeof product.id === "string" && PRODUCT_ID.test(product.id));
    require(IMAGE_CATEGORIES.includes(product.category));
    const { category } = product;
    require(typeof product.name === "string" && modelKey(category, product.name) !== "");
    require(Array.isArray(product.aliases) && product.aliases.length <= LIMITS.aliases);
    const name = product.name.trim();
    const keys = new Set([modelKey(category, name)]);
    const aliases = [];
    for (const alias of product.aliases) {
        const key = modelKey(category, alias);
        require(typeof alias === "string" && key !== "");
        if (!keys.has(key)) {
            keys.add(key);
            aliases.push(alias.trim());
        }
    }
    return Object.freeze({
        id: product.id,
        category,
        name,
        aliases: Object.freeze(aliases),
        image: validImage(product.image),
        sourceUrl: httpsAddress(product.sourceUrl),
    });
}

function modelKeys(product) {
    return [product.name, ...product.aliases].map((name) => modelKey(product.category, name));
}

// A frozen, validated copy of a catalogue document; anything else throws INVALID_CATALOG.
export function validateEquipmentCatalog(value) {
    try {
        require(isObject(value) && value.schemaVersion === 1);
        require(typeof value.revision === "string" && REVISION.test(value.revision));
        require(Array.isArray(value.products) && value.products.length <= LIMITS.products);
        const ids = new Set();
        const keys = new Set();
        const products = value.products.map(validProduct);
        for (const product of products) {
            require(!ids.has(product.id));
            ids.add(product.id);
            for (const key of modelKeys(product)) {
                require(!keys.has(key));
                keys.add(key);
            }
        }
        return Object.freeze({ schemaVersion: 1, revision: value.revision, products: Object.freeze(products) });
    } catch {
        throw imageError("INVALID_CATALOG");
    }
}

// The products by id and by model key: the built-in catalogue first, then the downloaded one, whose
// products may replace built-in ones of the same id and category; a model key registered for another
// product makes the whole index invalid (INVALID_CATALOG).
export function indexCatalogs(builtIn, downloaded) {
    const products = new Map(builtIn.products.map((product) => [product.id, product]));
    const keys = new Map();
    for (const catalog of downloaded ? [builtIn, downloaded] : [builtIn]) {
        for (const product of catalog.products) {
            const previous = products.get(product.id);
            require(!previous || previous.category === product.category);
            products.set(product.id, product);
            for (const key of modelKeys(product)) {
                require(!keys.has(key) || keys.get(key) === product.id);
                keys.set(key, product.id);
            }
        }
    }
    const digests = new Set([...products.values()].map((product) => product.image.sha256));
    return Object.freeze({
        product: (key) => (keys.has(key) ? products.get(keys.get(key)) : null),
        productWithDigest: (digest) => [...products.values()].find((product) => product.image.sha256 === digest) ?? null,
        usesDigest: (digest) => digests.has(digest),
        names: (category) => [...products.values()].filter((product) => product.category === category)
            .map((product) => product.name),
    });
}
