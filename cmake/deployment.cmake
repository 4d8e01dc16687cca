# Deployment values. The defaults are placeholders under the reserved .example domain; a deployment
# sets the real ones. Both the native side and the pages read them from the files generated here, so
# each value is written once.

set(KAVRION_PRIMARY_HOST "app.kavrion.example" CACHE STRING "Primary official site host")
set(KAVRION_LEGACY_HOST "kavrion.example" CACHE STRING "Legacy official site host")
set(KAVRION_LEGACY_WWW_HOST "www.kavrion.example" CACHE STRING "The www form of the legacy official site host")
set(KAVRION_PRIMARY_MEDIA_HOST "media.kavrion.example" CACHE STRING
    "Media host to which the lineup images are moved; serves the image-processing queries")
set(KAVRION_LEGACY_MEDIA_HOST "media.legacy.kavrion.example" CACHE STRING "Legacy media host of lineup images and videos")
set(KAVRION_RETIRED_MEDIA_HOST "images.retired.kavrion.example" CACHE STRING
    "Retired image host that older lineup records still name")
set(KAVRION_PARTNER_MEDIA_HOST "media.kavrion-partner.example" CACHE STRING
    "Media host of lineup images on the service's partner domain")
set(KAVRION_EQUIPMENT_IMAGE_ORIGIN "https://images.kavrion.example" CACHE STRING
    "HTTPS origin of the equipment-image host (scheme and host, no path)")
set(KAVRION_UPDATE_PUBKEY "" CACHE STRING
    "Update-signature public key: Base64 of the two-line minisign public-key text; empty leaves updates off")

# Not a value of its own: the www form of the primary host is always "www." and that host.
set(KAVRION_PRIMARY_WWW_HOST "www.${KAVRION_PRIMARY_HOST}")

set(KAVRION_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/src/site/deployment.h.in ${KAVRION_GENERATED_DIR}/site/deployment.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/src/site/deployment.js.in ${KAVRION_GENERATED_DIR}/src-ui/deployment.js @ONLY)
