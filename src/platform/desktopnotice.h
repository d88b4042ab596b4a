// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace prismal::platform {

// Shows a sentence as a desktop notification (org.freedesktop.Notifications), for a program
// without windows whose standard error nobody reads (one the session started). Where no
// service owns the name, or there is no session bus, nothing happens: the service is never
// started for it. Waits at most a second for the service.
void noticeOnDesktop(const std::string &summary, const std::string &body);

} // namespace prismal::platform
