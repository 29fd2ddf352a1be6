#include "toolkit/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace Language
{

namespace
{

const QString SettingKey = QStringLiteral("language");
const QString English = QStringLiteral("en");

QString current = English;
std::unique_ptr<QTranslator> gameTranslator;
std::unique_ptr<QTranslator> qtTranslator;

} // namespace

const QStringList& Codes()
{
    static const QStringList codes = {English, QStringLiteral("ru")};
    return codes;
}

QString CodeOf(const QString& name)
{
    // "ru", "ru_RU", "ru-RU", "ru_RU.UTF-8", "ru_RU@euro": the letters before the first separator.
    QString code = name.trimmed().toLower();
    const qsizetype end = code.indexOf(QRegularExpression(QStringLiteral("[^a-z]")));
    if (end >= 0)
        code.truncate(end);
    return Codes().contains(code) ? code : QString();
}

QString Choose(const QString& commandLine, const QString& setting, const QStringList& systemLanguages)
{
    for (const QString& given : {commandLine, setting}) {
        const QString code = CodeOf(given);
        if (!code.isEmpty())
            return code;
    }
    for (const QString& language : systemLanguages) {
        const QString code = CodeOf(language);
        if (!code.isEmpty())
            return code;
    }
    return English;
}

QString Setting()
{
    return CodeOf(QSettings().value(SettingKey).toString());
}

void SetSetting(const QString& code)
{
    QSettings settings;
    if (CodeOf(code).isEmpty())
        settings.remove(SettingKey);
    else
        settings.setValue(SettingKey, CodeOf(code));
}

QString Preferred()
{
    return Choose(QString(), Setting(), QLocale::system().uiLanguages());
}

bool Apply(const QString& code)
{
    const QString language = CodeOf(code).isEmpty() ? English : CodeOf(code);
    for (auto* translator : {&gameTranslator, &qtTranslator})
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    current = language;
    QLocale::setDefault(QLocale(language));
    bool loaded = true;
    if (language != English) {
        // The game's texts are built into the program; Qt's own come with Qt.
        gameTranslator = std::make_unique<QTranslator>();
        if (gameTranslator->load(QStringLiteral(":/i18n/quillmoor_%1.qm").arg(language)))
            QCoreApplication::installTranslator(gameTranslator.get());
        else
            loaded = false;
        qtTranslator = std::make_unique<QTranslator>();
        if (qtTranslator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTranslator.get());
        else
            loaded = false;
    }
    // Installing a translator tells every widget; going back to English installs none, so the
    // widgets are told here.
    if (language == English && QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    // The application hands the change on to its windows as posted events: delivered now, so
    // that every text is in the new language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return loaded;
}

QString Current()
{
    return current;
}

QString NativeName(const QString& code)
{
    if (code == QLatin1String("ru"))
        return QStringLiteral("Русский");
    return QStringLiteral("English");
}

} // namespace Language
