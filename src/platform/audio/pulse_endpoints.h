#pragma once

// The playback sinks of the PulseAudio server, or of PipeWire's server in its place, asked on a main
// loop of our own. Never starts a server.

#include "platform/audio/audio_endpoints.h"

#include <memory>

namespace kavrion::audio {

std::unique_ptr<AudioEndpoints> make_pulse_audio_endpoints();

}
