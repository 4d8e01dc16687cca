/*
 * Pins the exact script that applies a theme in a page, and checks that a theme containing quotes
 * is embedded as an escaped string literal.
 */
#include "language/theme_sync_script.h"

#include <gtest/gtest.h>

using namespace kavrion::language;

TEST(ThemeSyncScript, StoresTheThemeSetsTheRootAndAnnouncesIt)
{
    EXPECT_EQ(theme_sync_script("dark"),
        "(()=>{try{const t=\"dark\";localStorage.setItem('kavrion.theme',t);document.documentElement.dataset.theme=t;"
        "document.documentElement.style.colorScheme=t;"
        "window.dispatchEvent(new StorageEvent('storage',{key:'kavrion.theme',newValue:t}));}catch(_){}})();");
    // The theme is data in the script, never script text.
    EXPECT_NE(theme_sync_script("\"+alert(1)+\"").find("const t=\"\\\"+alert(1)+\\\"\";"), std::string::npos);
}
