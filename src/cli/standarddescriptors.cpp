// SPDX-License-Identifier: MIT
#include "standarddescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace prismal::cli {

void ensureStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number, which is fd itself since those below it are open now.
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

} // namespace prismal::cli
