// The game's message box: a modal box with a text and one OK button.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

using MessageHandler = std::function<void(const QString& text)>;

// Shows the text in a modal box titled with the application's name, or hands it to the installed handler.
// The box fits the screen: a word too wide for it is cut in the middle, lines past its height
// are left out. The handler gets the whole text.
void ShowMessage(const QString& text);

// Installs a handler in place of the box; returns the previous one. An empty handler restores the box.
MessageHandler SetMessageHandler(MessageHandler h);

// For tests: records every message instead of showing it, for as long as it lives.
class MessageRecorder
{
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages;

  private:
    MessageHandler previous_;
};
