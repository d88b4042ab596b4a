// SPDX-License-Identifier: MIT
#include "listenerlock.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using prismal::pickkey::ListenerLock;

namespace {

class LockFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/prismal-lock.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_path = (m_folder / "prismal" / "pick-key-x11-0.lock").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
    std::string m_path;
};

TEST_F(LockFolder, OneHolderAtATimeAndGoneWithIt)
{
    EXPECT_EQ(ListenerLock::holder(m_path), 0); // no file yet
    {
        ListenerLock::Outcome first = ListenerLock::acquire(m_path);
        ASSERT_TRUE(first.lock) << first.error;
        EXPECT_EQ(ListenerLock::holder(m_path), ::getpid());
        struct stat folder = {};
        ASSERT_EQ(::stat((m_folder / "prismal").c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700U);

        // Another process is refused and told who holds it.
        const pid_t child = ::fork();
        if (child == 0) {
            const ListenerLock::Outcome second = ListenerLock::acquire(m_path);
            ::_exit(!second.lock && second.holder == ::getppid() && second.error.empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Released with its holder: free again.
    EXPECT_EQ(ListenerLock::holder(m_path), 0);
    EXPECT_TRUE(ListenerLock::acquire(m_path).lock);
}

TEST_F(LockFolder, ALinkInItsPlaceIsNeverFollowed)
{
    std::filesystem::create_directories(m_folder / "prismal");
    const std::filesystem::path target = m_folder / "elsewhere";
    std::filesystem::create_symlink(target, m_path);
    const ListenerLock::Outcome outcome = ListenerLock::acquire(m_path);
    EXPECT_FALSE(outcome.lock);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(ListenerLockPath, OnePerDisplayInTheRuntimeFolder)
{
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DISPLAY", ":1.0", 1);
    EXPECT_EQ(ListenerLock::path(), "/run/user/1000/prismal/pick-key-x11--1-0.lock");
    ::setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    EXPECT_EQ(ListenerLock::path(), "/run/user/1000/prismal/pick-key-wayland-wayland-1.lock");
    // No runtime folder: the cache; a relative one counts as none.
    ::setenv("XDG_RUNTIME_DIR", "run", 1);
    ::setenv("XDG_CACHE_HOME", "/home/u/.cache", 1);
    EXPECT_EQ(ListenerLock::path(), "/home/u/.cache/prismal/pick-key-wayland-wayland-1.lock");
}

} // namespace
