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

// A question: the text and a button for each answer, the first one the default. Returns the
// index of the answer chosen; closing the box chooses the last one. The installed handler
// answers in place of the box.
using QuestionHandler = std::function<int(const QString& text, const QStringList& answers)>;
int AskQuestion(const QString& text, const QStringList& answers);
QuestionHandler SetQuestionHandler(QuestionHandler h);

// For tests: records every message and every question's text instead of showing them, for as
// long as it lives; a question gets the answers queued in answers, first queued first, and the
// last answer (the one closing the box gives) once the queue is empty.
class MessageRecorder
{
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages;
    QList<int> answers;

  private:
    MessageHandler previous_;
    QuestionHandler previousQuestions_;
};
