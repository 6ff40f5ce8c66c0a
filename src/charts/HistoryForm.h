#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;
class QMenu;
class QTabWidget;
class THistItem;
class THistList;
class THistoryList;

// "Előzmények rendezése": the back and forward lists of a chart window, where items are deleted or opened
// in a new chart window. Frees itself when closed.
class THistoryForm : public QDialog
{
    Q_OBJECT
public:
    explicit THistoryForm(QWidget *parent = nullptr);

    // The lists shown; both boxes are filled with the captions, newest first.
    void SetHistoryList(THistoryList *list);

    QTabWidget *AdvOfficePager1 = nullptr;
    QListWidget *PrevListBox = nullptr;
    QListWidget *NextListBox = nullptr;
    QMenu *AdvPopupMenu1 = nullptr;
    QAction *rl1 = nullptr;
    QAction *Mindettrl1 = nullptr;
    QAction *Megnyitsjablakban1 = nullptr;

Q_SIGNALS:
    // "Megnyitás új ablakban": a new chart window is to show the item; the item is deleted right after.
    void OpenInNewWindow(const THistItem &item);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *makeListBox();
    void AdvOfficePager1Change(int page);
    void rl1Click();
    void Mindettrl1Click();
    void Megnyitsjablakban1Click();
    void FillBoxes();
    THistList *activeList() const;

    QPointer<THistoryList> m_historyList;
    QListWidget *m_activeBox = nullptr;
};
