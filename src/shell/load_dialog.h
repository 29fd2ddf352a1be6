// Load: the saved games a player has, as a list one can read (who plays, the turn, the map, when
// it was saved, newest first), with the file dialog one click away for a save kept elsewhere.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;

// One saved game as the list shows it.
struct SaveListEntry {
    QString Path;
    bool Autosave = false;
    QString Players; // "Aldric – Morwen"
    int Turn = 0;
    QString Map;
    QDateTime Saved; // when the file was written
    QString Problem; // why it cannot be loaded; empty when it can
};

// Reads what the list shows of a save file. A file that is not a sound save has Problem set.
SaveListEntry DescribeSaveFile(const QString& path, bool autosave);

// The player's saves: the files ending in .qmsave in folder (not its subfolders).
QStringList SavesIn(const QString& folder);

// The controls, by objectName: LoadList (a row a save, newest first; a save that cannot be loaded
// is shown greyed with its reason and cannot be chosen), LoadChosen, LoadOtherFile, LoadCancel.
class LoadDialog : public QDialog
{
    Q_OBJECT

  public:
    // askForFile opens the file dialog and returns the file chosen there, or an empty text.
    LoadDialog(const QStringList& autosaves, const QStringList& saves, std::function<QString()> askForFile,
               QWidget* parent = nullptr);

    // The save chosen once the dialog is accepted.
    QString ChosenPath() const { return chosen_; }
    const std::vector<SaveListEntry>& Entries() const { return entries_; }

  private:
    void ChooseCurrent();

    std::vector<SaveListEntry> entries_;
    std::function<QString()> askForFile_;
    QTreeWidget* list_ = nullptr;
    QPushButton* load_ = nullptr;
    QString chosen_;
};
