// The export-progress window (TProgressForm) and the export of every listed
// game into one RTF file, run by its timer.
//
// The export needs four things of the main window, given as Hooks: the game
// list's row count (rows 1 .. count - 1 are games), loading a game into the
// move list (TForm1::LoadGame(row, 0)), the move list's RTF as it saves it
// (Memo1->SaveToStream()), and hiding or showing the move list and the board
// while it runs.
//
// Tag is the export's state: 1 asked for, 255 stop asked ("Stop" or Esc), 0 idle.
// The window runs other long work the same way (Run), the print for one.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>

class QProgressBar;
class QPushButton;
class QTimer;

struct ExportHooks {
    std::function<int()> GameRowCount;
    std::function<void(int row)> LoadGame;
    std::function<QByteArray()> Document;
    // false: hide Memo1 and the board, show the game-list page; true: show them again.
    std::function<void(bool visible)> ShowViews;
};

// Called by long work between its pieces with the part done, 0 to 1; false: stop.
using ProgressPump = std::function<bool(double done)>;

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    // Runs the export into fileName (SaveRtf's FileName) modally and returns
    // when it has ended: Tag := 1, Timer1 started, the window shown.
    // Returns the number of games written to the file. A write that failed,
    // a database changed on disk, or a stop before the last game, ends it
    // with a message that says how many games the file holds, and whether
    // it could not be left a whole document. A file that cannot be made at
    // all is found before the first game is loaded.
    int Export(const QString& fileName);

    // Runs another long piece of work as the export runs: modally, from the
    // timer's first tick, returning when it has ended. The job is handed a
    // pump to call between its pieces: it shows the part done (0 to 1), lets
    // the windows be painted and Stop or Esc be pressed, and says false once
    // a stop was asked.
    void Run(const std::function<void(const ProgressPump& pump)>& job);

    // The export itself (or the job of Run), on the timer's first tick.
    void Timer1Timer();
    // "Stop": ends the export after the game being written.
    void Button1Click();

    int GamesWritten() const { return gamesWritten_; }

    QProgressBar* Progress;
    QPushButton* Button1;
    QTimer* Timer1;
    int Tag = 0;
    QString FileName;
    ExportHooks Hooks;

public slots:
    // Esc (and a close request) while the export runs means Stop.
    void reject() override;

private:
    enum class ExportEnd { Done, CantWrite, DatabaseChanged, Stopped };

    void ExportAll();
    bool RunExport();
    bool Pump(double done);

    int gamesWritten_ = 0;
    ExportEnd end_ = ExportEnd::Done;
    bool notWhole_ = false;     // cut inside a game, or not closed on the disk
    std::function<void()> job_; // run in place of the export
};

// Created by the main window at start-up, kept to the end.
extern TProgressForm* ProgressForm;
