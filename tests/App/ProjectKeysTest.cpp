/*
 * Sets the static lists of versions and players directly and asks what they allow.
 */
#include "App/ProjectKeys.h"

#include "Core/Version.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectKeys, EveryVersionIsAllowedUntilAListLeavesItOut) {
    EXPECT_TRUE(ProjectKeys::IsAllowedVersion());
    ProjectKeys::allowedVersions = {"0.1"};
    EXPECT_EQ(ProjectKeys::IsAllowedVersion(), IsDevelopmentBuild());
    ProjectKeys::allowedVersions.emplace_back(AppVersion());
    EXPECT_TRUE(ProjectKeys::IsAllowedVersion());
}

TEST(ProjectKeys, TheFirstEntryForAPlayerDecides) {
    // The second entry would make the player an admin, but the search ends at the first. The last
    // check shows that case matters.
    ProjectKeys::special.users = {{.id = "a", .noAd = true}, {.id = "a", .admin = true}};
    EXPECT_TRUE(ProjectKeys::IsNoAd("a"));
    EXPECT_FALSE(ProjectKeys::IsAdmin("a"));
    EXPECT_FALSE(ProjectKeys::IsNoAd("A"));
}

} // namespace
