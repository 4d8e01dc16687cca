// The library's IndexedDB database: one shared record (catalogue, last check, cached pictures) and the
// photos of each account. Every read and write runs in its own transaction; a failure is
// STORAGE_UNAVAILABLE, or CANCELLED once the database was closed by its owner.
import {imageError, LIMITS} from "./equipment-image-rules.js";

const NAME = "kavrion-equipment-images-v1";
const VERSION = 1;
const STATE = "state";
const PHOTOS = "photos";
const SHARED_KEY = "shared";
const ACCOUNT_INDEX = "account";

function upgrade(db) {
    if (!db.objectStoreNames.contains(STATE)) {
        db.createObjectStore(STATE);
    }
    const photos = db.objectStoreNames.contains(PHOTOS)
        ? null
        : db.createObjectStore(PHOTOS, { keyPath: "key" });
    photos?.createIndex(ACCOUNT_INDEX, "accountId");
}

// The open database, or null when it cannot be opened, is blocked or takes too long.
function open(factory) {
    return new Promise((resolve) => {
        let settled = false;
        const settle = (db) => {
            if (settled) {
                db?.close();
                return;
            }
            settled = true;
            clearTimeout(timer);
            resolve(db);
        };
        const timer = setTimeout(() => settle(null), LIMITS.databaseOpenMs);
        try {
            const request = factory.open(NAME, VERSION);
            request.onupgradeneeded = () => upgrade(request.result);
            request.onsuccess = () => settle(request.result);
            request.onerror = () => settle(null);
            request.onblocked = () => settle(null);
        } catch {
            settle(null);
        }
    });
}

export async function openImageDatabase(factory) {
    const db = factory ? await open(factory) : null;
    if (!db) {
        return null;
    }
    const running = new Set();
    let closed = false;
    let usable = true;
    db.onversionchange = () => {
        usable = false;
        db.close();
    };

    function run(storeName, mode, work) {
        if (closed) {
            return Promise.reject(imageError("CANCELLED"));
        }
        return new Promise((resolve, reject) => {
            let transaction;
            let result;
            const fail = () => {
                running.delete(transaction);
                reject(imageError(closed ? "CANCELLED" : "STORAGE_UNAVAILABLE"));
            };
            try {
                if (!usable) {
                    throw new Error("closed");
                }
                transaction = db.transaction(storeName, mode);
                running.add(transaction);
                const request = work(transaction.objectStore(storeName));
                request.onsuccess = () => { result = request.result; };
                transaction.oncomplete = () => {
                    running.delete(transaction);
                    resolve(result);
                };
                transaction.onerror = fail;
                transaction.onabort = fail;
            } catch {
                fail();
            }
        });
    }

    return Object.freeze({
        readShared: () => run(STATE, "readonly", (store) => store.get(SHARED_KEY)),
        readPhotos: (accountId) => run(PHOTOS, "readonly", (store) => store.index(ACCOUNT_INDEX).getAll(accountId)),
        writeShared: (record) => run(STATE, "readwrite", (store) => store.put(record, SHARED_KEY)),
        putPhoto: (record) => run(PHOTOS, "readwrite", (store) => store.put(record)),
        deletePhoto: (key) => run(PHOTOS, "readwrite", (store) => store.delete(key)),
        close() {
            closed = true;
            for (const transaction of running) {
                try {
                    transaction.abort();
                } catch {
                    // Already finished.
                }
            }
            db.close();
        },
    });
}
