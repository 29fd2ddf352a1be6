#include "toolkit/game_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString GameText(const std::string& cp1251)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(QByteArrayView(cp1251.data(), qsizetype(cp1251.size())));
}

std::string GameBytes(const QString& text)
{
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), size_t(bytes.size()));
}
