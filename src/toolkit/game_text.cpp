#include "toolkit/game_text.h"

#include "data/text_file.h"

#include <QList>
#include <QStringDecoder>

// The code page's own table rather than the system's converter: a few hundred bytes, where the
// converter maps its whole data set into the game's memory at start.
QString GameText(const std::string& cp1251)
{
    QString text(qsizetype(cp1251.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : cp1251) {
        const char32_t character = Windows1251Character(static_cast<unsigned char>(byte));
        *out++ = character == 0 && byte != 0 ? QChar(QChar::ReplacementCharacter) : QChar(char16_t(character));
    }
    return text;
}

QString MessageText(const std::string& message)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(QByteArrayView(message.data(), qsizetype(message.size())));
    return utf8.hasError() ? GameText(message) : text;
}

// A character the code page lacks becomes '?' (the control character 0x1A, which ends the
// game's files, stays only where the text holds it).
std::string GameBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (const uint code : text.toUcs4()) {
        const int byte = Windows1251ByteOf(char32_t(code));
        bytes += byte < 0 ? '?' : char(byte);
    }
    return bytes;
}
