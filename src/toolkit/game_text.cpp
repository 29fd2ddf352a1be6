#include "toolkit/game_text.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

QString GameText(const std::string& cp1251)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(QByteArrayView(cp1251.data(), qsizetype(cp1251.size())));
}

QString MessageText(const std::string& message)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(QByteArrayView(message.data(), qsizetype(message.size())));
    return utf8.hasError() ? GameText(message) : text;
}

// The converter writes the control character 0x1A for a character the code page lacks; the
// game's files end at that byte, so such characters become '?' instead.
std::string GameBytes(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (const uint code : text.toUcs4()) {
        const char32_t character = code;
        const QByteArray encoded = encoder.encode(QString::fromUcs4(&character, 1));
        if (encoded.size() == 1 && (encoded[0] != '\x1A' || character == 0x1A))
            bytes += encoded[0];
        else
            bytes += '?';
    }
    return bytes;
}
