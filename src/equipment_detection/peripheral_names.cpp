#include "equipment_detection/peripheral_names.h"

#include "equipment_detection/unicode_text.h"
#include "local_files/text_filters.h"

#include <algorithm>
#include <array>

namespace kavrion::equipment_detection {

namespace {

    // Found in the lower-cased name, they make it a receiver whatever else it holds.
    constexpr std::array<std::string_view, 6> receiver_words { "receiver", "dongle", "接收器", "适配器", "unifying",
        "bolt usb" };

    // Removed from the name's letters and digits in this order, one pass each; a model name keeps a
    // letter after all of them. "keyboard" goes before "keyboards" and "headphones" before
    // "headphone": both pairs stand as listed.
    constexpr std::array<std::string_view, 55> generic_words { "humaninterfacedevice", "hidcompliant",
        "consumercontrol", "systemcontrol", "usbinputdevice", "usbcompositedevice", "bluetooth", "mechanical",
        "wireless", "standard", "enhanced", "keyboard", "keyboards", "pointingdevice", "mouse", "gaming", "optical",
        "inputdevice", "compatible", "device", "ps2", "24ghz", "24g", "usb", "hid", "wired", "104keys", "键盘", "鼠标",
        "符合", "标准", "兼容", "设备", "游戏", "机械", "无线", "有线", "蓝牙", "光学", "的", "virtual", "remote",
        "rdp", "touchpad", "precision", "虚拟", "远程", "headphones", "headphone", "headset", "earphones", "stereo",
        "耳机", "耳麦", "立体声" };

    // A headphone whose name's letters and digits contain one of these is named after its sound
    // chip, connection or driver, not after the headphone.
    constexpr std::array<std::string_view, 25> audio_words { "realtek", "highdefinitionaudio", "usbaudiodevice",
        "usbaudio", "hdaudio", "audiooutput", "usbpnp", "genericaudio", "audiocodec", "soundcard", "soundblaster",
        "dac", "fiio", "audioadapter", "音频设备", "声卡", "编解码器", "spdif", "hdmi", "displayport", "nvidia",
        "amdhighdefinition", "virtual", "voicemeeter", "sonar" };

    template<std::size_t N>
    bool contains_any(std::string_view text, std::array<std::string_view, N> const& words)
    {
        return std::ranges::any_of(words, [&](std::string_view word) { return text.find(word) != text.npos; });
    }

}

std::string_view classify_peripheral_name(std::string_view name, std::optional<std::string> const& manufacturer)
{
    if (contains_any(unicode_lower(name), receiver_words))
        return receiver_identification;
    auto rest = local_files::keep_alnum_lowercase(name);
    if (manufacturer)
        rest = remove_all(rest, local_files::keep_alnum_lowercase(*manufacturer));
    for (auto const word : generic_words)
        rest = remove_all(rest, word);
    return has_alphabetic(rest) ? model_identification : generic_identification;
}

std::string candidate_identification(PeripheralCandidate const& candidate)
{
    if (candidate.identification_override)
        return *candidate.identification_override;
    auto const identification = classify_peripheral_name(candidate.name, candidate.manufacturer);
    if (candidate.kind != PeripheralKind::Headphones)
        return std::string(identification);
    if (contains_any(local_files::keep_alnum_lowercase(candidate.name), audio_words))
        return std::string(generic_identification);
    return std::string(identification == model_identification ? model_identification : generic_identification);
}

}
