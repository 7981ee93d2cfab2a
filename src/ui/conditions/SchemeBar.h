#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace quorvex {

// The row "方案" of the condition editor: the name of a kept set of conditions (typed, or
// chosen among the saved ones) and the buttons "保存", "载入" and "删除".
class SchemeBar final : public QWidget {
    Q_OBJECT
  public:
    explicit SchemeBar(QWidget* parent);

    // The saved names, keeping the typed text.
    void ShowNames(const std::vector<std::string>& names);
    // Trimmed.
    std::string Name() const;

    QComboBox* NameBox() const { return names_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* LoadButton() const { return load_; }
    QPushButton* DeleteButton() const { return delete_; }

  signals:
    void SaveClicked();
    void LoadClicked();
    void DeleteClicked();

  private:
    QComboBox* names_;
    QPushButton* save_;
    QPushButton* load_;
    QPushButton* delete_;
};

}  // namespace quorvex
