/*
 * Builds a dialog that lists saved games, newest first, and lets the player pick one to load or
 * browse for another file; the picked path is kept in chosen_ when the dialog is accepted.
 * DescribeSaveFile reads and parses each file into a SaveListEntry, and SavesIn gathers the
 * *.qmsave paths in a folder. The constructor turns the entries into one tree row each, in the
 * same order as entries_. ChooseCurrent depends on that shared order to map the current row back
 * to its entry.
 */
#include "shell/load_dialog.h"

#include "save/save_file.h"
#include "shell/save_store.h"
#include "toolkit/game_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace
{

enum Column { PlayersColumn, TurnColumn, MapColumn, SavedColumn, KindColumn, ColumnCount };

} // namespace

// The modification time is set before reading, so even a file that fails to read or parse still
// sorts and shows a date. A failure only fills Problem and leaves Players, Turn and Map unset.
SaveListEntry DescribeSaveFile(const QString& path, bool autosave)
{
    SaveListEntry entry;
    entry.Path = path;
    entry.Autosave = autosave;
    entry.Saved = QFileInfo(path).lastModified();
    QByteArray bytes;
    QString error;
    if (!ReadSaveFile(path, bytes, error)) {
        entry.Problem = error;
        return entry;
    }
    try {
        const SavedGame saved = ParseSave(bytes.toStdString());
        const WorldType& world = *saved.Play.World;
        entry.Players = QCoreApplication::translate("LoadDialog", "%1 – %2")
                            .arg(GameText(world.Players[0].Name), GameText(world.Players[1].Name));
        entry.Turn = saved.Play.TurnNumber;
        entry.Map = GameText(saved.Header.Map);
    } catch (const SaveError& e) {
        entry.Problem = MessageText(e.what());
    }
    return entry;
}

// An empty folder returns at once, because QDir with an empty path would list the current
// directory instead.
QStringList SavesIn(const QString& folder)
{
    QStringList paths;
    if (folder.isEmpty())
        return paths;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.qmsave")}, QDir::Files))
        paths.append(file.filePath());
    return paths;
}

LoadDialog::LoadDialog(const QStringList& autosaves, const QStringList& saves, std::function<QString()> askForFile,
                       QWidget* parent)
    : QDialog(parent), askForFile_(std::move(askForFile))
{
    setWindowTitle(tr("Load a game"));
    for (const QString& path : autosaves)
        entries_.push_back(DescribeSaveFile(path, true));
    for (const QString& path : saves)
        entries_.push_back(DescribeSaveFile(path, false));
    // Newest first. The sort is stable and autosaves were pushed first, so an autosave stays ahead
    // of a manual save with the same timestamp.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const SaveListEntry& a, const SaveListEntry& b) { return a.Saved > b.Saved; });

    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("LoadList"));
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({tr("Players"), tr("Turn"), tr("Map"), tr("Saved"), tr("File")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    const QLocale locale;
    // Rows are appended in entries_ order, so a row's top-level index equals its entry's index,
    // which ChooseCurrent relies on.
    for (const SaveListEntry& entry : entries_) {
        auto* row = new QTreeWidgetItem(list_);
        const QString file = entry.Autosave ? tr("autosave") : QFileInfo(entry.Path).fileName();
        row->setText(SavedColumn, locale.toString(entry.Saved, QLocale::ShortFormat));
        row->setText(KindColumn, file);
        row->setToolTip(KindColumn, QDir::toNativeSeparators(entry.Path));
        if (entry.Problem.isEmpty()) {
            row->setText(PlayersColumn, entry.Players);
            row->setText(TurnColumn, QString::number(entry.Turn));
            row->setText(MapColumn, entry.Map);
            row->setTextAlignment(TurnColumn, Qt::AlignRight | Qt::AlignVCenter);
        } else {
            // Shown, so that a player who looks for it learns why it cannot be loaded.
            row->setText(PlayersColumn, tr("cannot be loaded"));
            for (int column = 0; column < ColumnCount; ++column)
                row->setToolTip(column, entry.Problem);
            // Clearing both flags greys the row out and keeps it from being chosen, by selection
            // or by activation.
            row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        }
    }
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(PlayersColumn, QHeaderView::Stretch);
    for (int column = TurnColumn; column < ColumnCount; ++column)
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Starts on the first loadable row, which is the newest loadable save. If every row is broken,
    // nothing is current and Load stays disabled.
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->flags() & Qt::ItemIsSelectable) {
            list_->setCurrentItem(list_->topLevelItem(i));
            break;
        }

    auto* empty = new QLabel(tr("No saved game yet: the game keeps one at every end of turn."));
    empty->setVisible(entries_.empty());

    load_ = new QPushButton(tr("Load"));
    load_->setObjectName(QStringLiteral("LoadChosen"));
    load_->setDefault(true);
    auto* other = new QPushButton(tr("Other file…"));
    other->setObjectName(QStringLiteral("LoadOtherFile"));
    other->setToolTip(tr("Choose a save kept in another folder"));
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("LoadCancel"));
    // Load is enabled only while the current row exists and is selectable. It is run once now,
    // because currentItemChanged fires only on later changes.
    const auto updateLoad = [this] {
        load_->setEnabled(list_->currentItem() && (list_->currentItem()->flags() & Qt::ItemIsSelectable));
    };
    updateLoad();
    connect(list_, &QTreeWidget::currentItemChanged, this, updateLoad);
    connect(list_, &QTreeWidget::itemActivated, this, [this] { ChooseCurrent(); });
    connect(load_, &QPushButton::clicked, this, [this] { ChooseCurrent(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // An empty path, from no callback or a cancelled file prompt, leaves the dialog open so the
    // player can still pick from the list.
    connect(other, &QPushButton::clicked, this, [this] {
        const QString path = askForFile_ ? askForFile_() : QString();
        if (path.isEmpty())
            return;
        chosen_ = path;
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(other);
    buttons->addStretch(1);
    buttons->addWidget(load_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(empty);
    layout->addLayout(buttons);
    resize(720, 420);
}

void LoadDialog::ChooseCurrent()
{
    QTreeWidgetItem* row = list_->currentItem();
    // This repeats the check behind Load's enabled state, because activation reaches here without
    // that button.
    if (!row || !(row->flags() & Qt::ItemIsSelectable))
        return;
    // The row index is used directly as an index into entries_. With three rows, the row at index
    // 2 yields entries_[2].Path.
    chosen_ = entries_[std::size_t(list_->indexOfTopLevelItem(row))].Path;
    accept();
}
