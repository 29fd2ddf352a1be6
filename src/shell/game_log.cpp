// The battle log's panel and the turn counter of the window.
#include "shell/game_window.h"
#include "toolkit/label_control.h"
#include "view/battle_log_text.h"
#include "view/battle_log_view.h"

#include <algorithm>

void TGame::CreateLogControls()
{
    // Beside the board, between the info panel and the command buttons, the counter over the
    // log. A style places both.
    const QColor ink(0x3A, 0x28, 0x16);
    LogPanel = new BattleLogView(this, QStringLiteral("LogPanel"));
    LogPanel->setGeometry(858, 422, 158, 70); // above End turn, where a style names no place
    QFont face(QStringLiteral("Century Gothic"));
    face.setPixelSize(12);
    LogPanel->setGameFont(face);
    LogPanel->setFontColour(ink);
    LogPanel->setToolTip(tr("What happened this turn and the turns before: the wheel or Page Up and "
                            "Page Down scroll it back"));

    TurnCount = new LabelControl(this, QStringLiteral("TurnCount"));
    TurnCount->setAutoSize(false);
    TurnCount->setTransparent(true);
    TurnCount->setAlignment(Qt::AlignCenter);
    face.setPixelSize(14);
    face.setBold(true);
    TurnCount->setGameFont(face);
    TurnCount->setFontColour(QColor(0xF0, 0xE4, 0xC8));
    TurnCount->setGeometry(858, 400, 158, 20);
    TurnCount->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TGame::ShowBattleLog()
{
    if (LogPanel == nullptr)
        return;
    // Most actions add to the last turn alone: the turns before it keep the lines they had.
    const int reader = LogReader(Play);
    if (reader != WrittenLogReader || WrittenLogNames[0] != World->Players[0].Name ||
        WrittenLogNames[1] != World->Players[1].Name) {
        WrittenLog.clear();
        WrittenLogReader = reader;
        for (int player = 0; player < PlayerCount; ++player)
            WrittenLogNames[player] = World->Players[player].Name;
    }
    std::vector<WrittenTurn> written;
    written.reserve(Play.History.size());
    std::vector<LogLine> lines;
    for (const LoggedTurn& turn : Play.History) {
        const auto before = std::find_if(WrittenLog.begin(), WrittenLog.end(),
                                         [&](const WrittenTurn& w) { return w.Turn == turn; });
        written.push_back(before != WrittenLog.end() ? std::move(*before)
                                                     : WrittenTurn{turn, WriteLogTurn(turn, *World, reader)});
        lines.insert(lines.end(), written.back().Lines.begin(), written.back().Lines.end());
    }
    WrittenLog = std::move(written);
    LogPanel->setLines(std::move(lines));
    TurnCount->setCaption(TurnCaption(Play.TurnNumber));
}
