#include "toolkit/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>

namespace
{

MessageHandler& Handler()
{
    static MessageHandler handler;
    return handler;
}

QuestionHandler& Questions()
{
    static QuestionHandler handler;
    return handler;
}

// The text as the box can show it in room: a word wider than a line is cut in its middle, so
// that a long path keeps its start and the file's name at its end, and the lines past room's
// height give way to an ellipsis.
QString FittedText(const QString& text, const QFont& font, QSize room)
{
    const QFontMetrics metrics(font);
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString& paragraph : paragraphs) {
        QStringList words = paragraph.split(QLatin1Char(' '));
        for (QString& word : words)
            if (metrics.horizontalAdvance(word) > room.width())
                word = metrics.elidedText(word, Qt::ElideMiddle, room.width());
        paragraph = words.join(QLatin1Char(' '));
    }
    const QString fitted = paragraphs.join(QLatin1Char('\n'));

    QString laidOut = fitted;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    qsizetype shown = fitted.size();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        if (height + line.height() > room.height()) {
            shown = line.textStart();
            break;
        }
        height += line.height();
    }
    layout.endLayout();
    if (shown >= fitted.size())
        return fitted;
    return fitted.left(shown).trimmed() + QChar(0x2026);
}

} // namespace

namespace
{

// The box of a message or a question, fitted to the screen of the active window, its buttons
// given by the caller.
int ShowBox(const QString& text, const QStringList& answers)
{
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString(), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // The box wraps its text at half the screen's width (at most 500 pixels) and keeps a
    // third of the screen's height for its frame, its button and its margins.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
    const QSize room(std::min(available.width() / 2, 500), available.height() * 2 / 3);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    box.setText(FittedText(text, label ? label->font() : box.font(), room));
    QList<QAbstractButton*> buttons;
    if (answers.isEmpty()) {
        buttons << box.addButton(QMessageBox::Ok);
    } else {
        for (const QString& answer : answers)
            buttons << box.addButton(answer, QMessageBox::AcceptRole);
        box.setEscapeButton(buttons.last());
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : int(buttons.size()) - 1;
}

} // namespace

void ShowMessage(const QString& text)
{
    if (const MessageHandler& handler = Handler()) {
        handler(text);
        return;
    }
    ShowBox(text, {});
}

int AskQuestion(const QString& text, const QStringList& answers)
{
    if (answers.isEmpty())
        return -1;
    if (const QuestionHandler& handler = Questions()) {
        const int chosen = handler(text, answers);
        return chosen >= 0 && chosen < answers.size() ? chosen : int(answers.size()) - 1;
    }
    return ShowBox(text, answers);
}

QuestionHandler SetQuestionHandler(QuestionHandler h)
{
    QuestionHandler previous = std::move(Questions());
    Questions() = std::move(h);
    return previous;
}

MessageHandler SetMessageHandler(MessageHandler h)
{
    MessageHandler previous = std::move(Handler());
    Handler() = std::move(h);
    return previous;
}

MessageRecorder::MessageRecorder()
    : previous_(SetMessageHandler([this](const QString& text) { messages.append(text); })),
      previousQuestions_(SetQuestionHandler([this](const QString& text, const QStringList& given) {
          messages.append(text);
          return answers.isEmpty() ? int(given.size()) - 1 : answers.takeFirst();
      }))
{
}

MessageRecorder::~MessageRecorder()
{
    SetMessageHandler(std::move(previous_));
    SetQuestionHandler(std::move(previousQuestions_));
}
