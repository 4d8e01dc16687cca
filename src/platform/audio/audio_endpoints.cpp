/*
 * Defines the interface's virtual destructor out of line, in this translation unit.
 */
#include "platform/audio/audio_endpoints.h"

namespace kavrion::audio {

AudioEndpoints::~AudioEndpoints() = default;

}
