// Game codes and broker addresses as a player types them.
#include "netqt/mqtt_line.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(GameCodes, NewCodesAreReadableDistinctAndReadBackAsWritten)
{
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString code = NewGameCode();
        ASSERT_EQ(code.size(), 14) << code.toStdString();
        EXPECT_EQ(code[4], QLatin1Char('-'));
        EXPECT_EQ(code[9], QLatin1Char('-'));
        for (QChar c : QStringLiteral("ILOU"))
            EXPECT_FALSE(code.contains(c)) << code.toStdString();
        QString problem;
        EXPECT_EQ(NormalGameCode(code, &problem).value_or(QString()), code) << problem.toStdString();
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 200);
}

TEST(GameCodes, TypedCodesAreNormalisedOrRefusedWithTheReason)
{
    const QString code = NewGameCode();
    QString lower = code.toLower();
    lower.remove(QLatin1Char('-'));
    QString lookAlikes = code;
    lookAlikes.replace(QLatin1Char('0'), QLatin1Char('o')).replace(QLatin1Char('1'), QLatin1Char('l'));
    QString typo = code;
    typo[2] = typo[2] == QLatin1Char('7') ? QLatin1Char('8') : QLatin1Char('7');
    struct Case {
        QString Typed;
        bool Taken;
        const char* Says;
    };
    const std::vector<Case> cases = {
        {lower, true, ""},
        {QStringLiteral("  ") + lookAlikes + QStringLiteral(" "), true, ""},
        {code.left(7), false, "has 12 letters and digits; this one has 6"},
        {code + QStringLiteral("7"), false, "this one has 13"},
        {code.left(13) + QStringLiteral("#"), false, "\"#\" is not in game codes"},
        {code.left(13) + QStringLiteral("U"), false, "\"U\" is not in game codes"},
        {typo, false, "has a mistake"}, // any one symbol typed wrong is caught
        {QString(), false, "Type the game code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        QString problem;
        const std::optional<QString> normal = NormalGameCode(c.Typed, &problem);
        EXPECT_EQ(normal.has_value(), c.Taken) << problem.toStdString();
        if (c.Taken)
            EXPECT_EQ(*normal, code);
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.Says))) << problem.toStdString();
    }
}

TEST(BrokerAddresses, TypedAddressesAreReadOrRefusedWithTheReason)
{
    struct Case {
        const char* Typed;
        const char* Host;
        int Port; // 0: refused
        bool Tls;
        const char* User;
        const char* Says;
    };
    const std::vector<Case> cases = {
        {"broker.example.org", "broker.example.org", 1883, false, "", ""},
        {" broker.example.org:1999 ", "broker.example.org", 1999, false, "", ""},
        {"mqtt://127.0.0.1:2000", "127.0.0.1", 2000, false, "", ""},
        {"mqtts://broker.example.org", "broker.example.org", 8883, true, "", ""},
        {"mqtts://ann:secret@broker.example.org:9000", "broker.example.org", 9000, true, "ann", ""},
        {"[::1]:1884", "::1", 1884, false, "", ""},
        {"", "", 0, false, "", "Type the broker's address"},
        {"http://broker.example.org", "", 0, false, "", "begins with mqtt://"},
        {"broker.example.org:70000", "", 0, false, "", "is not a broker's address"},
        {"broker.example.org/path", "", 0, false, "", "has no path"},
        {"broker.example.org:12?x=1", "", 0, false, "", "has no ? or #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        QString problem;
        const std::optional<BrokerAddress> address = ParseBroker(QString::fromUtf8(c.Typed), &problem);
        ASSERT_EQ(address.has_value(), c.Port != 0) << problem.toStdString();
        if (!address) {
            EXPECT_TRUE(problem.contains(QLatin1String(c.Says))) << problem.toStdString();
            continue;
        }
        EXPECT_EQ(address->Host.toStdString(), c.Host);
        EXPECT_EQ(address->Port, c.Port);
        EXPECT_EQ(address->Tls, c.Tls);
        EXPECT_EQ(address->User.toStdString(), c.User);
    }
}
