// Entry point of the window tests: one QApplication for the whole run, on the
// platform CTest chooses (offscreen), with a data folder of its own, then every GoogleTest case.
//
// --start-scale-window=WxH first chooses the factor the window of that size is drawn at on the
// screen, before the application exists, as the game does at start.
#include "toolkit/language.h"
#include "toolkit/screen_scale.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

QtMessageHandler printMessage = nullptr;

// The tests run with sound off and make no multimedia object: anything Qt Multimedia prints
// (its failure to reach a sound server, a sound effect's complaint) fails the test printing it.
void GuardMultimedia(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    static const QRegularExpression multimedia(
        QStringLiteral("PulseAudio|QSoundEffect|QAudioSink|QMediaDevices|No audio device"));
    if (QLatin1String(context.category ? context.category : "").startsWith(QLatin1String("qt.multimedia")) ||
        multimedia.match(text).hasMatch())
        ADD_FAILURE() << "Qt Multimedia printed: " << text.toStdString();
    if (printMessage)
        printMessage(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const char* const startScale = "--start-scale-window=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], startScale, std::strlen(startScale)) != 0)
            continue;
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[i] + std::strlen(startScale), "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "%s: %s wants a size, such as 1024x768\n", argv[0], argv[i]);
            return 2;
        }
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        ChooseStartScale(argc, argv, QSize(width, height));
        break;
    }
    // The games the tests play keep their autosaves in a folder of the run, never the tester's own.
    // The same for the player's settings (QSettings): a test never reads or writes the tester's.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The tests speak English unless a test chooses otherwise: the tester's locale changes nothing.
    Language::Apply(QStringLiteral("en"));
    printMessage = qInstallMessageHandler(GuardMultimedia);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
