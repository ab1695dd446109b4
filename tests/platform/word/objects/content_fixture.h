#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/word/open_document.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/model/document.h"
#include "platform/word/objects/document_content.h"
#include "support/error_of.h"

using k7test::errorOf;

// A fresh machine with one running Word holding one new document, and the document's content
// members as a learner's macro reaches them.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    word = eword::WordInstance::start();
    doc = word->addDocument(ole::Variant::missing());
  }
  eword::model::Document& model() { return doc->model(); }
  ole::Late tables() { return ole::Late(eword::content::tables(doc)); }
  ole::Late table1() { return tables().call("Item", {1}); }
  ole::Late bookmarks() { return ole::Late(eword::content::bookmarks(doc)); }
  ole::Late paragraphs() { return ole::Late(eword::content::paragraphs(doc)); }
  ole::Late content() { return ole::Late(eword::content::contentRange(doc)); }
  ole::Late range(int32_t s, int32_t e) {
    return ole::Late(eword::content::range(doc, ole::Variant(s), ole::Variant(e)));
  }
  ole::Late fields() { return ole::Late(eword::content::fields(doc)); }
  // Adds a table of r x c at the end of the document through Tables.Add.
  ole::Late addTable(int r, int c) {
    int32_t end = content()["End"].toLong() - 1;
    return tables().call("Add", {range(end, end).variant(), r, c});
  }

  platform::Machine machine;
  std::shared_ptr<eword::WordInstance> word;
  std::shared_ptr<eword::OpenDocument> doc;
};
