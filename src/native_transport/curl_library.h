#pragma once

namespace kavrion::native_transport {

// Starts libcurl once for the process, before its first use; false when it could not be started.
// Every block of memory the library gives back is wiped first: its buffers hold the requests it
// sent, cookie headers with the session and a sign-in's password among them.
bool initialise_curl();

}
