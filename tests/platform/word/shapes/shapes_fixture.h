#pragma once
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/error.h"
#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/open_document.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/model/document.h"
#include "platform/word/objects/document_content.h"

namespace shapes_test {

inline const std::u16string kPicture =
    text::utf16(K72058_SOURCE_DIR "/data/exercises/07205820.jpg");

// A Word with one new document, reached the way a learner's macro reaches it.
class ShapesFixture : public ::testing::Test {
 protected:
  platform::Machine machine;
  std::shared_ptr<eword::WordInstance> word = eword::WordInstance::start();
  std::shared_ptr<eword::OpenDocument> doc = word->addDocument(ole::Variant::missing());

  ole::Late shapes() { return ole::Late(eword::content::shapes(doc)); }
  ole::Late inlineShapes() { return ole::Late(eword::content::inlineShapes(doc)); }
  ole::Late sections() { return ole::Late(eword::content::sections(doc)); }
  ole::Late header(int32_t index = 1) {
    return sections().call("Item", {1})["Headers"].call("Item", {index});
  }
  eword::model::Document& model() { return doc->model(); }

  ole::Late addRectangle(float left = 10, float top = 20, float width = 100, float height = 50) {
    return shapes().call("AddShape", {int32_t{1}, left, top, width, height});
  }
  ole::Late addShape(int32_t type) {
    return shapes().call("AddShape", {type, 10.0f, 10.0f, 50.0f, 50.0f});
  }
  ole::Late addTextbox() {
    return shapes().call("AddTextbox", {int32_t{1}, 10.0f, 10.0f, 85.05, 28.35});
  }
  ole::Late addPicture(bool link = false) {
    return shapes().call("AddPicture", {kPicture, ole::Variant::boolean(link)});
  }
  ole::Late addWordArt(ole::Late into, const char16_t* text = u"Inscriptions") {
    return into.call("AddTextEffect",
                     {int32_t{0}, text, u"Arial Black", 36.0f, ole::Variant::boolean(false),
                      ole::Variant::boolean(false), 10.0f, 10.0f});
  }
};

inline uint32_t bitsOf(const ole::Late& v) {
  EXPECT_EQ(v.variant().type(), ole::VarType::R4) << "a single-precision value";
  return std::bit_cast<uint32_t>(v.toSingle());
}

// Runs a call that must fail with Word's error n.
inline void expectWordError(int32_t n, const std::function<void()>& call, const char* what = "") {
  try {
    call();
    ADD_FAILURE() << what << ": no error, expected " << n;
  } catch (const ole::Error& e) {
    EXPECT_EQ(e.number(), n) << what << ": " << text::utf8(e.description());
    EXPECT_EQ(e.source(), u"Microsoft Word") << what;
  }
}

}  // namespace shapes_test
