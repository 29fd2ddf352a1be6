// Errors that leave an event handler are shown, and the game goes on.
#include "data/data_error.h"
#include "shell/game_application.h"
#include "toolkit/message_box.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

// Each case stands in for an event handler; ShowingErrors must pass a normal result through, and
// turn anything thrown into false plus one shown message.
TEST(ShowingErrors, ShowsTheErrorsOwnMessage)
{
    struct Case {
        const char* name;
        std::function<bool()> deliver;
        bool result;
        QStringList shown;
    };
    // A thrown value that is not an exception, such as the int 42, still yields false and one
    // message, which is an empty string.
    const std::vector<Case> cases = {
        {"handled", [] { return true; }, true, {}},
        {"not handled", [] { return false; }, false, {}},
        {"data error",
         []() -> bool { throw DataError("Cannot read the picture \"pic/nill.bmp\"."); },
         false,
         {QStringLiteral("Cannot read the picture \"pic/nill.bmp\".")}},
        {"index out of range",
         []() -> bool { throw std::out_of_range("index 18 out of range"); },
         false,
         {QStringLiteral("index 18 out of range")}},
        {"error without a message", []() -> bool { throw 42; }, false, {QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so its messages start empty.
        MessageRecorder messages;
        EXPECT_EQ(ShowingErrors(c.deliver), c.result);
        EXPECT_EQ(messages.messages, c.shown);
    }
}

} // namespace
