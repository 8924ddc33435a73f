#pragma once
// Which addresses a request may go to: https only (plain http to 127.0.0.1 as well, when a test
// asks for it). Checked before anything is sent, so a refused address is never contacted.
#include <string>

namespace zf {

// Empty when the address may be fetched, else why not.
std::string refuseAddress(const std::string& url, bool plainHttpToLoopback);

}  // namespace zf
