// The product image library: for a model name, the user's own photo (saved on this computer for this
// account), else a product picture from the catalogue (downloaded and checked, or built in), else
// nothing. The catalogue may be refreshed once a day from the equipment-asset host; everything is kept
// in the page's IndexedDB database, or in memory when that is not usable.
import {indexCatalogs, modelKey, validateEquipmentCatalog} from "./equipment-catalog.js";
import {openImageDatabase} from "./equipment-image-db.js";
import {createFetcher} from "./equipment-image-fetch.js";
import {codeOf, EQUIPMENT_CATALOG_URL, imageError, LIMITS, MAX_CACHE_BYTES, MAX_CATALOG_BYTES} from "./equipment-image-rules.js";
import {readDataUrl, sha256Hex, sniffType, toDataUrl, typeOfPath} from "./equipment-image-types.js";
import {cleanPhoto} from "./equipment-photo.js";

export {EQUIPMENT_CATALOG_URL} from "./equipment-image-rules.js";
export {normalizeEquipmentImageName, validateEquipmentCatalog} from "./equipment-catalog.js";

const CATALOG_ORIGIN = new URL(EQUIPMENT_CATALOG_URL).origin;

function accountText(accountId) {
    if (typeof accountId === "string" && accountId !== "") {
        return accountId;
    }
    return typeof accountId === "number" && Number.isFinite(accountId) ? String(accountId) : null;
}

function charactersOf(map) {
    let total = 0;
    for (const entry of map.values()) {
        total += entry.src.length;
    }
    return total;
}

export function createEquipmentImageStore({ catalog, accountId, fetchImpl, onChange, indexedDBImpl } = {}) {
    const builtIn = validateEquipmentCatalog(catalog);
    const account = accountText(accountId);
    const fetching = fetchImpl ?? ((...args) => window.fetch(...args));
    const aborts = new Set();
    const fetchBytes = createFetcher(fetching, CATALOG_ORIGIN, aborts);
    const images = new Map(); // digest → cached picture
    const photos = new Map(); // model key → {src}
    const failures = new Map(); // digest → {code, at}
    const downloads = new Map(); // digest → promise
    const versions = new Map(); // model key → number of the newest photo change
    let index = indexCatalogs(builtIn, null);
    let downloaded = null;
    let db = null;
    let persistent = false;
    let loaded = false;
    let loading = null;
    let updating = null;
    let destroyed = false;
    let lastCheckedAt = 0;
    let offline = false;
    let lastError = null;
    let writes = Promise.resolve();

    function getStatus() {
        return Object.freeze({
            phase: updating ? "updating" : loading && !loaded ? "loading" : "idle",
            loaded,
            revision: (downloaded ?? builtIn).revision,
            lastCheckedAt,
            offline,
            persistent,
            cacheBytes: charactersOf(images),
            cachedImages: images.size,
            personalPhotos: photos.size,
            lastError,
        });
    }

    function changed() {
        if (destroyed) {
            return;
        }
        try {
            onChange?.(getStatus());
        } catch {
            // A listener's failure is its own.
        }
    }

    function alive() {
        if (destroyed) {
            throw imageError("CANCELLED");
        }
    }

    function storageFailed(error) {
        if (codeOf(error) === "CANCELLED" || destroyed) {
            return;
        }
        persistent = false;
        lastError = "STORAGE_UNAVAILABLE";
    }

    // Shared-record writes run one after another, each with the state of the moment it runs.
    function saveShared() {
        const write = writes.then(async () => {
            if (!persistent || destroyed) {
                return;
            }
            const record = { catalog: downloaded, lastCheckedAt, images: [...images.values()] };
            await db.writeShared(record).catch(storageFailed);
        });
        writes = write;
        return write;
    }

    function prune() {
        let total = charactersOf(images);
        while (total > MAX_CACHE_BYTES) {
            const oldest = [...images.values()].reduce((a, b) => (b.lastUsed < a.lastUsed ? b : a));
            images.delete(oldest.sha256);
            total -= oldest.src.length;
        }
    }

    function now() {
        return Date.now();
    }

    async function checkedPicture(entry) {
        const product = typeof entry?.sha256 === "string" ? index.productWithDigest(entry.sha256) : null;
        const data = product ? readDataUrl(entry.src) : null;
        if (!data || data.bytes.length !== product.image.bytes || data.type !== typeOfPath(product.image.path)
            || await sha256Hex(data.bytes) !== product.image.sha256) {
            return null;
        }
        const lastUsed = Number.isFinite(entry.lastUsed) ? entry.lastUsed : 0;
        return { sha256: product.image.sha256, src: entry.src, bytes: data.bytes.length, lastUsed };
    }

    async function restoreShared(record) {
        if (record?.catalog != null) {
            try {
                const stored = validateEquipmentCatalog(record.catalog);
                index = indexCatalogs(builtIn, stored);
                downloaded = stored;
            } catch {
                lastError = "INVALID_CATALOG";
            }
        }
        const checked = record?.lastCheckedAt;
        if (typeof checked === "number" && checked > 0 && checked <= now()) {
            lastCheckedAt = checked;
        }
        const stored = Array.isArray(record?.images) ? record.images.slice(0, LIMITS.storedImages) : [];
        for (const picture of await Promise.all(stored.map(checkedPicture))) {
            if (picture) {
                images.set(picture.sha256, picture);
            }
        }
        prune();
    }

    // The model key of a stored photo when it re-normalises to itself, else the empty text.
    function storedKey(key) {
        try {
            const [category, name] = JSON.parse(key);
            return modelKey(category, name) === key ? key : "";
        } catch {
            return "";
        }
    }

    function restorePhotos(records) {
        let total = 0;
        for (const record of Array.isArray(records) ? records : []) {
            const key = typeof record?.modelKey === "string" ? storedKey(record.modelKey) : "";
            if (key === "" || record.accountId !== account || record.key !== JSON.stringify([account, key])
                || !readDataUrl(record.src)) {
                continue;
            }
            total += record.src.length;
            if (total > MAX_CACHE_BYTES) {
                break;
            }
            photos.set(key, { src: record.src });
        }
    }

    async function runLoad() {
        db = await openImageDatabase(indexedDBImpl);
        if (destroyed) {
            db?.close();
        }
        alive();
        persistent = db !== null;
        if (db) {
            try {
                const [record, records] = await Promise.all([
                    db.readShared(), account === null ? [] : db.readPhotos(account)]);
                alive();
                await restoreShared(record);
                restorePhotos(records);
            } catch (error) {
                alive();
                storageFailed(error);
            }
        }
        loaded = true;
        changed();
        return getStatus();
    }

    async function load() {
        alive();
        if (!loading) {
            loading = runLoad();
            changed();
        }
        return loading;
    }

    async function fetchCatalog() {
        let bytes;
        try {
            bytes = await fetchBytes(EQUIPMENT_CATALOG_URL, MAX_CATALOG_BYTES);
        } catch (error) {
            throw imageError(destroyed ? "CANCELLED" : "UPDATE_FAILED");
        }
        try {
            const fresh = validateEquipmentCatalog(JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(bytes)));
            return { fresh, freshIndex: indexCatalogs(builtIn, fresh) };
        } catch {
            throw imageError("INVALID_CATALOG");
        }
    }

    async function runUpdate() {
        lastCheckedAt = now();
        await saveShared();
        alive();
        try {
            const { fresh, freshIndex } = await fetchCatalog();
            alive();
            downloaded = fresh;
            index = freshIndex;
            for (const digest of [...images.keys()]) {
                if (!index.usesDigest(digest)) {
                    images.delete(digest);
                }
            }
            offline = false;
            lastError = null;
            await saveShared();
            return getStatus();
        } catch (error) {
            alive();
            const code = codeOf(error, "UPDATE_FAILED");
            offline = code === "INVALID_CATALOG" ? offline : true;
            lastError = code;
            throw imageError(code);
        }
    }

    async function update({ force = false } = {}) {
        await load();
        alive();
        if (!updating) {
            if (force) {
                failures.clear();
            }
            if (!force && lastCheckedAt > 0 && now() - lastCheckedAt < LIMITS.updateIntervalMs) {
                return getStatus();
            }
            updating = runUpdate().finally(() => {
                updating = null;
                changed();
            });
            changed();
        }
        return updating;
    }

    function resolve(category, name) {
        const key = modelKey(category, name);
        if (key === "") {
            return null;
        }
        const product = index.product(key);
        const modelName = product?.name ?? String(name).trim();
        if (photos.has(key)) {
            return { src: photos.get(key).src, modelName, source: "personal", reference: false };
        }
        if (!product) {
            return null;
        }
        const cached = images.get(product.image.sha256);
        if (cached) {
            cached.lastUsed = now();
            return { src: cached.src, modelName, source: "cached", reference: true };
        }
        const bundled = builtIn.products.find((candidate) => candidate.id === product.id);
        return bundled ? { src: bundled.image.path, modelName, source: "bundled", reference: true } : null;
    }

    async function download(product) {
        const { path, bytes: size, sha256 } = product.image;
        const type = typeOfPath(path);
        try {
            const bytes = await fetchBytes(new URL(path, EQUIPMENT_CATALOG_URL).href, size);
            if (bytes.length !== size || sniffType(bytes) !== type || await sha256Hex(bytes) !== sha256) {
                throw imageError("IMAGE_INTEGRITY");
            }
            alive();
            images.set(sha256, { sha256, src: toDataUrl(type, bytes), bytes: size, lastUsed: now() });
            prune();
            await saveShared();
            changed();
        } catch (error) {
            alive();
            const code = ["IMAGE_INTEGRITY", "IMAGE_TOO_LARGE"].includes(codeOf(error)) ? "IMAGE_INTEGRITY" : "IMAGE_FAILED";
            failures.set(sha256, { code, at: now() });
            throw imageError(code);
        }
    }

    async function prepare(category, name) {
        await load();
        alive();
        const key = modelKey(category, name);
        const product = key === "" ? null : index.product(key);
        const bundled = product && builtIn.products.find((candidate) => candidate.id === product.id);
        if (!product || photos.has(key) || images.has(product.image.sha256)
            || bundled?.image.sha256 === product.image.sha256) {
            return resolve(category, name);
        }
        const digest = product.image.sha256;
        const failure = failures.get(digest);
        if (failure && now() - failure.at < LIMITS.retryPauseMs) {
            throw imageError(failure.code);
        }
        if (!downloads.has(digest)) {
            downloads.set(digest, download(product).finally(() => downloads.delete(digest)));
        }
        await downloads.get(digest);
        return resolve(category, name);
    }

    // A photo change of one model: numbered, so that a newer change of the same model ends an older one.
    async function photoChange(category, name, work) {
        alive();
        if (account === null) {
            throw imageError("ACCOUNT_REQUIRED");
        }
        const key = modelKey(category, name);
        if (key === "") {
            throw imageError("INVALID_MODEL");
        }
        const version = (versions.get(key) ?? 0) + 1;
        versions.set(key, version);
        const current = () => {
            alive();
            if (versions.get(key) !== version) {
                throw imageError("CANCELLED");
            }
        };
        await load();
        current();
        await work(key, current);
        changed();
        return resolve(category, name);
    }

    function setPhoto(category, name, file) {
        return photoChange(category, name, async (key, current) => {
            const src = await cleanPhoto(file);
            current();
            const others = charactersOf(photos) - (photos.get(key)?.src.length ?? 0);
            if (others + src.length > MAX_CACHE_BYTES) {
                throw imageError("PHOTO_STORAGE_FULL");
            }
            photos.set(key, { src });
            if (persistent) {
                const record = { key: JSON.stringify([account, key]), accountId: account, modelKey: key, src };
                await db.putPhoto(record).catch(storageFailed);
            }
        });
    }

    function removePhoto(category, name) {
        return photoChange(category, name, async (key) => {
            photos.delete(key);
            if (persistent) {
                await db.deletePhoto(JSON.stringify([account, key])).catch(storageFailed);
            }
        });
    }

    function getOptions(category) {
        return index.names(category).map((name) => ({ name }))
            .sort((a, b) => a.name.toLowerCase().localeCompare(b.name.toLowerCase()));
    }

    function destroy() {
        destroyed = true;
        for (const abort of [...aborts]) {
            abort();
        }
        db?.close();
        images.clear();
        photos.clear();
        failures.clear();
        downloads.clear();
    }

    return Object.freeze({
        resolve, load, update, prepare, setPhoto, removePhoto, getOptions, getStatus, destroy });
}
