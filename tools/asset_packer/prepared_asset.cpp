#include "prepared_asset.h"

#include "html_scan.h"

#include <sodium.h>

namespace kavrion::packer {

std::string with_lf_line_ends(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    }
    return result;
}

std::string script_hash(std::string_view text)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<unsigned char const*>(text.data()), text.size());
    char base64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    return "'sha256-" + std::string(base64) + "'";
}

PreparedAsset prepare_asset(std::string path, std::string bytes)
{
    PreparedAsset asset { std::move(path), std::move(bytes), {}, {} };
    // A script's listed hash must match the bytes served; browsers hash inline scripts after
    // turning their line ends into line feeds, and external ones exactly as served, so the stored
    // script gets line feeds too.
    if (asset.path.ends_with(".js")) {
        asset.bytes = with_lf_line_ends(asset.bytes);
        asset.script_hash = script_hash(asset.bytes);
    }
    if (asset.path.ends_with(".html")) {
        asset.bytes = with_style_nonces(asset.bytes);
        for (auto const script : inline_scripts(asset.bytes))
            asset.inline_script_hashes.push_back(script_hash(with_lf_line_ends(script)));
    }
    return asset;
}

}
