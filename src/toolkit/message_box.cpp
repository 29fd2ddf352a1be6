#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace
{

MessageHandler& Handler()
{
    static MessageHandler handler;
    return handler;
}

} // namespace

void ShowMessage(const QString& text)
{
    if (const MessageHandler& handler = Handler()) {
        handler(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

MessageHandler SetMessageHandler(MessageHandler h)
{
    MessageHandler previous = std::move(Handler());
    Handler() = std::move(h);
    return previous;
}

MessageRecorder::MessageRecorder()
    : previous_(SetMessageHandler([this](const QString& text) { messages.append(text); }))
{
}

MessageRecorder::~MessageRecorder()
{
    SetMessageHandler(std::move(previous_));
}
