#pragma once
// Controls are found by the names the forms give them; a member of a control
// array carries its index after an underscore ("opt_gm1_13").

#include <QObject>
#include <QString>

#include <string_view>

namespace kpz {

inline QString control_name(std::string_view array, int index) {
  return QString::fromUtf8(array.data(), static_cast<int>(array.size())) + '_' + QString::number(index);
}

// nullptr when the form has no such control (yet).
template <class T>
T* find_control(const QObject* root, std::string_view array, int index) {
  return root->findChild<T*>(control_name(array, index));
}

template <class T>
T* find_control(const QObject* root, std::string_view name) {
  return root->findChild<T*>(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
}

}  // namespace kpz
