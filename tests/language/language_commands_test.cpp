/*
 * Drives the theme and language commands through a headless program whose list hook reports
 * workspace ids and whose main window owns one child view per id. Most tests call the commands as
 * a page would. They then check the reply, the scripts the child views received in order, and the
 * status stored in ClientState. The cases cover the order of delivery, a view that refuses a
 * script, values outside the allowed lists, callers other than the main window, no open views, a
 * failed listing and a poisoned settings lock, and locale validation on its own.
 */
#include "commands/command_table.h"
#include "desktop/client_state.h"
#include "language/language_commands.h"
#include "language/language_hooks.h"
#include "language/locale_sync_script.h"
#include "language/theme_sync_script.h"
#include "language/ui_choices.h"
#include "native_transport/poisoned_lock.h"
#include "support/headless_app.h"
#include "support/windows.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::CallCase;
using kavrion::testing::create_window;
using kavrion::testing::HeadlessApp;
using Script = shell::HeadlessChildViews::Script;

namespace {

// Every child view is navigated to this one address, so recorded scripts differ only by the view's
// label.
constexpr std::string_view view_page = "https://app.kavrion.example/";

// The main window, the assistant's panel, and workspace views over the main window: each id gets a
// child view of its label unless it is listed as having none. The commands learn the open ids through
// their hook, which answers them in id order as the workspaces do, or fails with listing_failure.
shell::Builder program_with_views(std::vector<std::string> ids, std::vector<std::string> const& without_view = {},
    std::optional<std::string_view> listing_failure = std::nullopt)
{
    // Sorting makes both the hook's answer and the label list follow id order, whatever order a
    // test passes. For example, {"full-tools","full-maps","full-community"} becomes community,
    // maps, tools.
    std::ranges::sort(ids);
    std::vector<std::string> labels;
    for (auto const& id : ids) {
        // An id listed in without_view still appears in the hook's answer but gets no child view,
        // so the commands hear of a workspace they cannot reach.
        if (std::ranges::find(without_view, id) == without_view.end())
            labels.push_back("workspace-" + id);
    }
    // The lambda captures ids and the failure by value, since the hook is stored and called after
    // this function has returned.
    auto list = [ids, listing_failure](shell::App&) -> Result<std::vector<std::string>> {
        // With a failure set, every call of the hook answers that error text; the last
        // ThemeAndLanguage test shows both commands then deliver nothing and store nothing.
        if (listing_failure)
            return Error(*listing_failure);
        return ids;
    };
    shell::Builder builder;
    builder.manage(std::make_shared<ClientState>())
        .manage(std::make_shared<language::LanguageHooks>(language::LanguageHooks { .open_workspace_ids = list }))
        .setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
        .setup(create_window({ .label = "mini-panel", .url = "mini/index.html?window=panel" }))
        .setup([labels](shell::App& app) -> Result<void> {
            // Child views are made on the running loop, before any page call arrives.
            app.runtime().post([&app, labels] {
                // EXPECT rather than ASSERT because this runs inside a posted callback, where a
                // fatal assertion would only return from the lambda.
                auto& views = app.runtime().child_views();
                for (auto const& label : labels) {
                    EXPECT_TRUE(views.create({ .label = label, .window_label = "main" }).ok());
                    EXPECT_TRUE(views.navigate(label, view_page).ok());
                }
            });
            // Setup succeeds at once; the views exist only after the loop has run the posted work.
            return {};
        })
        .invoke_handler(commands::table_handler(commands::CommandTable { language::language_commands() }));
    return builder;
}

// Takes the status lock for this one expression and returns a copy of ClientStatus, so each call
// sees the values stored at that moment.
ClientStatus status_of(HeadlessApp& program) { return **program.app().state<ClientState>()->status.lock(); }

}

TEST(ThemeAndLanguage, StoreTheValueAndReachEveryOpenViewInIdOrder)
{
    // The views are reached in id order; the community view has no web view and is passed over.
    auto builder = program_with_views({ "full-tools", "full-maps", "full-community" }, { "full-community" });
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    CallCase const cases[] = {
        { "dark", "main", "set_theme", R"({"theme":"dark"})", true, "null" },
        { "Japanese", "main", "set_language", R"({"locale":"ja"})", true, "null" },
    };
    kavrion::testing::expect_answers(program, cases);

    // The expected scripts come from the same builders the commands use, so this checks targets
    // and order rather than script text.
    auto const theme = language::theme_sync_script("dark");
    auto const locale = language::build_locale_sync_script("ja");
    EXPECT_EQ(program.runtime().views().scripts(),
        (std::vector<Script> { { "workspace-full-maps", theme }, { "workspace-full-tools", theme },
            { "workspace-full-maps", locale }, { "workspace-full-tools", locale } }));
    EXPECT_EQ(status_of(program).theme, "dark");
    EXPECT_EQ(status_of(program).language, "ja");
}

TEST(ThemeAndLanguage, StopAtTheFirstViewThatCannotTakeTheScript)
{
    // All three ids get a view, so sorted order puts community before the refusing maps view and
    // tools after it.
    auto builder = program_with_views({ "full-community", "full-maps", "full-tools" });
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    // Only Evaluate is refused on maps; creating and navigating that view already succeeded during
    // setup.
    program.runtime().views().refuse(
        "workspace-full-maps", shell::HeadlessChildViews::Operation::Evaluate, "the web view has crashed");

    // The theme command passes the view's own error text through, while the language command
    // answers its own fixed text.
    CallCase const cases[] = {
        { "theme: the web view's own description", "main", "set_theme", R"({"theme":"dark"})", false,
            "the web view has crashed" },
        { "language: a fixed text", "main", "set_language", R"({"locale":"zh-TW"})", false,
            "工作区语言同步失败，请重试" },
    };
    kavrion::testing::expect_answers(program, cases);

    // The views before the refusing one are updated, those after it are not, and the values stay.
    EXPECT_EQ(program.runtime().views().scripts(),
        (std::vector<Script> { { "workspace-full-community", language::theme_sync_script("dark") },
            { "workspace-full-community", language::build_locale_sync_script("zh-TW") } }));
    EXPECT_EQ(status_of(program).theme, "dark");
    EXPECT_EQ(status_of(program).language, "zh-TW");
}

TEST(ThemeAndLanguage, RefuseWhatIsNotOnTheirListsAndChangeNothing)
{
    auto builder = program_with_views({ "full-maps" });
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    // Matching is exact: case changes, surrounding blanks and an empty value are refused, and a
    // locale must carry its region as listed, so "zh" and "zh-cn" fail. Only the main window may
    // call. A missing or mistyped argument gets the argument reader's text instead.
    CallCase const cases[] = {
        { "theme in capitals", "main", "set_theme", R"({"theme":"Dark"})", false, "主题无效" },
        { "theme with a blank", "main", "set_theme", R"({"theme":"light "})", false, "主题无效" },
        { "empty theme", "main", "set_theme", R"({"theme":""})", false, "主题无效" },
        { "French", "main", "set_language", R"({"locale":"fr"})", false, "不支持的界面语言" },
        { "lower-case region", "main", "set_language", R"({"locale":"zh-cn"})", false, "不支持的界面语言" },
        { "language without region", "main", "set_language", R"({"locale":"zh"})", false, "不支持的界面语言" },
        { "leading blank", "main", "set_language", R"({"locale":" en"})", false, "不支持的界面语言" },
        { "assistant page", "mini-panel", "set_theme", R"({"theme":"dark"})", false, "此页面无权调用桌面功能" },
        { "workspace page", "workspace-full-maps", "set_language", R"({"locale":"en"})", false,
            "此页面无权调用桌面功能" },
        { "no theme", "main", "set_theme", "{}", false,
            "invalid args `theme` for command `set_theme`: command set_theme missing required key theme" },
        { "locale of another type", "main", "set_language", R"({"locale":1})", false,
            "invalid args `locale` for command `set_language`: invalid type: integer `1`, expected a string" },
    };
    kavrion::testing::expect_answers(program, cases);

    // No refused call delivers a script or changes the stored values, which stay light and zh-CN.
    EXPECT_TRUE(program.runtime().views().scripts().empty());
    EXPECT_EQ(status_of(program).theme, "light");
    EXPECT_EQ(status_of(program).language, "zh-CN");
}

TEST(ThemeAndLanguage, WithoutOpenViewsOnlyStore)
{
    // With no ids the hook answers an empty list, so each call only stores. The loop ends on
    // zh-CN, the same value the status starts with.
    auto builder = program_with_views({});
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();
    for (char const* locale : { "en", "ja", "ko", "zh-TW", "zh-CN" }) {
        SCOPED_TRACE(locale);
        auto const reply = program.call("main", "set_language", std::string(R"({"locale":")") + locale + "\"}");
        EXPECT_TRUE(reply.resolved) << reply.text;
        EXPECT_EQ(status_of(program).language, locale);
    }
    EXPECT_TRUE(program.runtime().views().scripts().empty());
}

TEST(ThemeAndLanguage, AFailedListingOrAPoisonedSettingsLockStoresAndReachesNothing)
{
    // One run poisons the status lock and the other makes the listing fail; both must answer the
    // same text and deliver nothing.
    for (bool const listing_fails : { false, true }) {
        SCOPED_TRACE(listing_fails ? "the open views cannot be listed" : "the settings' lock is poisoned");
        auto builder = program_with_views({ "full-maps" }, {},
            listing_fails ? std::optional<std::string_view>("工作区状态不可用") : std::nullopt);
        HeadlessApp program(builder);
        ASSERT_TRUE(program.built()) << program.error();
        if (!listing_fails)
            kavrion::testing::poison(program.app().state<ClientState>()->status);

        CallCase const cases[] = {
            { "theme", "main", "set_theme", R"({"theme":"dark"})", false, "工作区状态不可用" },
            { "language", "main", "set_language", R"({"locale":"en"})", false, "工作区状态不可用" },
        };
        kavrion::testing::expect_answers(program, cases);
        EXPECT_TRUE(program.runtime().views().scripts().empty());
        // Status is read only in the listing run, since status_of goes through the very lock the
        // other run poisoned.
        if (listing_fails) {
            EXPECT_EQ(status_of(program).theme, "light");
            EXPECT_EQ(status_of(program).language, "zh-CN");
        }
    }
}

TEST(UiLocale, OnlyTheFiveLocalesByteForByte)
{
    // Each listed locale passes and is returned unchanged.
    for (auto const locale : language::ui_locales) {
        SCOPED_TRACE(locale);
        auto const valid = language::validate_ui_locale(locale);
        ASSERT_TRUE(valid.ok());
        EXPECT_EQ(*valid, locale);
    }
    // Variants that differ by case, region, script subtag, a leading blank or a trailing newline
    // are all refused with the same text.
    for (char const* locale : { "", "EN", "en-US", "zh", "zh-cn", "zh-Hant", " ja", "ko\n" }) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(language::validate_ui_locale(locale).error().text(), "不支持的界面语言");
    }
    // A locale the check refuses never reaches a page.
    EXPECT_EQ(language::build_locale_sync_script("fr\"+alert(1)+\""), language::build_locale_sync_script("zh-CN"));
}
