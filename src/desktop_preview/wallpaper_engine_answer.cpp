/*
 * Checks the two texts the preview gets from Wallpaper Engine: its answer naming the current
 * wallpaper file, and the project file naming the preview picture. The answer may be UTF-16
 * little-endian or UTF-8 and is reduced to one plain local path. The project file is parsed as
 * JSON, and its "preview" string becomes a relative Windows path with a picture extension. Each
 * refusal carries a reason text from preview_texts.
 */
#include "desktop_preview/wallpaper_engine_answer.h"

#include "desktop_preview/ascii_names.h"
#include "desktop_preview/local_wallpaper_file.h"
#include "desktop_preview/local_wallpaper_path.h"
#include "desktop_preview/preview_texts.h"
#include "records/json_value.h"
#include "records/utf8.h"

#include <algorithm>
#include <array>

namespace kavrion::desktop_preview {

namespace {

    constexpr std::string_view utf16_mark = "\xff\xfe";
    constexpr std::string_view utf8_mark = "\xef\xbb\xbf";
    constexpr char16_t byte_order_mark = u'\ufeff';
    constexpr std::string_view preview_key = "preview";
    constexpr std::size_t largest_preview_name = 1'024;
    // Only a prefix for testing the relative name with is_plain_local_path; nothing is opened
    // there.
    constexpr std::string_view sample_project_folder = "C:\\project\\";
    constexpr std::array<std::string_view, 5> picture_extensions { "png", "jpg", "jpeg", "bmp", "gif" };

    bool looks_like_utf16(std::string_view bytes)
    {
        // UTF-16 is assumed on the FF FE mark, or when the second and fourth bytes are zero, as
        // with ASCII in UTF-16LE: "C\0:\0".
        return bytes.starts_with(utf16_mark) || (bytes.size() >= 4 && bytes[1] == '\0' && bytes[3] == '\0');
    }

    std::optional<std::string> text_of_utf16(std::string_view bytes)
    {
        // An odd byte count cannot be UTF-16 and is refused.
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        std::u16string units(bytes.size() / 2, u'\0');
        // Low byte first: the bytes 43 00 give u'C'.
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(
                static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        std::u16string_view text(units);
        if (text.starts_with(byte_order_mark))
            text.remove_prefix(1);
        return records::utf8_from_utf16(text);
    }

    std::optional<std::string> text_of_utf8(std::string_view bytes)
    {
        // The UTF-8 is converted only to validate it; the original bytes are what is kept.
        if (!records::utf16_from_utf8(bytes))
            return std::nullopt;
        return std::string(bytes);
    }

}

Result<std::string> parse_wallpaper_engine_answer(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > largest_engine_answer)
        return Error(texts::engine_no_answer);
    auto const text = looks_like_utf16(bytes) ? text_of_utf16(bytes) : text_of_utf8(bytes);
    if (!text)
        return Error(texts::engine_answer_unusable);
    std::string_view path = *text;
    // Every leading UTF-8 mark is stripped, then white space, then one pair of surrounding quotes.
    // For example, " "C:\a.jpg"\r\n" becomes C:\a.jpg.
    while (path.starts_with(utf8_mark))
        path.remove_prefix(utf8_mark.size());
    path = records::trim_unicode_white_space(path);
    if (path.size() >= 2 && path.starts_with('"') && path.ends_with('"'))
        path = path.substr(1, path.size() - 2);
    if (!is_plain_local_path(path))
        return Error(texts::engine_wallpaper_not_local);
    return std::string(path);
}

Result<std::string> parse_project_preview_name(std::string_view bytes)
{
    // Bounded by the same limit used to read project.json.
    if (bytes.empty() || bytes.size() > project_file_limit)
        return Error(texts::project_too_large);
    if (bytes.starts_with(utf8_mark))
        bytes.remove_prefix(utf8_mark.size());
    auto const project = records::parse_json_value(bytes);
    if (!project)
        return Error(texts::project_not_json);
    if (!project->is_object())
        return Error(texts::project_without_preview);
    auto const preview = project->find(preview_key);
    if (preview == project->end() || !preview->is_string())
        return Error(texts::project_without_preview);
    std::string name = preview->get<std::string>();
    // A leading slash would make the name rooted instead of relative to the project folder.
    if (name.size() > largest_preview_name || name.starts_with('/') || name.starts_with('\\'))
        return Error(texts::preview_name_unusable);
    // Forward slashes become backslashes, so "previews/a.png" is tested as
    // C:\project\previews\a.png. Names such as ".." or device names fail there.
    std::ranges::replace(name, '/', '\\');
    if (!is_plain_local_path(std::string(sample_project_folder) + name))
        return Error(texts::preview_name_unusable);
    auto const dot = name.rfind('.');
    // The extension is the text after the last dot, lowered, so "Preview.JPG" passes as jpg.
    std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
    std::ranges::transform(extension, extension.begin(), ascii_lower);
    if (std::ranges::find(picture_extensions, extension) == picture_extensions.end())
        return Error(texts::preview_format_unsupported);
    return name;
}

}
