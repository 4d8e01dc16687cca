// The deployment values and the project's version that the pages read. src-ui/deployment.js holds
// placeholder defaults, so the page modules load from a checkout; the build writes this file again from
// its own deployment values and version, and that copy is the one packed and tested.
export const PRIMARY_HOST = "app.kavrion.example";
export const LEGACY_HOST = "kavrion.example";
export const LEGACY_WWW_HOST = "www.kavrion.example";
export const PRIMARY_MEDIA_HOST = "media.kavrion.example";
export const LEGACY_MEDIA_HOST = "media.legacy.kavrion.example";
export const RETIRED_MEDIA_HOST = "images.retired.kavrion.example";
export const EQUIPMENT_IMAGE_ORIGIN = "https://images.kavrion.example";
export const PRIMARY_ORIGIN = `https://${PRIMARY_HOST}`;
export const LEGACY_ORIGIN = `https://${LEGACY_HOST}`;
export const CLIENT_VERSION = "0.7.6";
