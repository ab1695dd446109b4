#include "platform/word/model/kept_content.h"

#include <algorithm>

namespace eword::model {

const KeptItem* KeptContent::item(ObjectId id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second;
}

KeptItem* KeptContent::itemForLoad(ObjectId id) {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second;
}

ObjectId KeptContent::add(KeptItem item) {
  item.id = next_++;
  ObjectId id = item.id;
  items_.emplace(id, std::move(item));
  return id;
}

void KeptContent::put(KeptItem item) {
  ObjectId id = item.id;
  next_ = std::max(next_, id + 1);
  items_.emplace(id, std::move(item));
}

void KeptContent::addPackagePart(KeptPackagePart part) {
  std::string name = part.name;
  parts_.emplace(std::move(name), std::move(part));
}

}  // namespace eword::model
