#include "device_diagnostics/system_drive.h"

#include "device_diagnostics/system_text.h"

namespace kavrion::device_diagnostics {

namespace {

    // GetWindowsDirectoryW's buffer, in UTF-16 units; a folder that fills it does not fit.
    constexpr std::size_t folder_capacity = 1024;
    constexpr std::size_t shortest_folder = 3; // "C:\"
    constexpr std::size_t label_units = 2; // "C:"

}

SystemDriveSpace system_drive_space(drives::Drives& drives)
{
    auto const folder = drives.windows_folder();
    if (!folder || folder->size() < shortest_folder || folder->size() >= folder_capacity || (*folder)[1] != u':'
        || (*folder)[2] != u'\\')
        return { {}, drive_location_issue };
    auto const label = clean_system_text(std::u16string_view(*folder).substr(0, label_units), label_units);
    // The root is the first character, whatever it is, followed by ":\", as Windows builds it.
    auto const root = label ? *label + "\\" : std::string();
    auto const space = label ? drives.disk_free_space(root) : std::nullopt;
    if (!space || space->total == 0 || space->free_to_caller > space->total)
        return { { label, std::nullopt, std::nullopt }, drive_space_issue };
    return { { label, space->free_to_caller, space->total }, std::nullopt };
}

}
