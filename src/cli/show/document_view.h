#pragma once
#include <string>

#include "cli/output/json_values.h"
#include "platform/automation/late.h"

// The active document of a Word as the checks see it, read through Word's object model by late
// binding (every read walks again from Application, as the checks do): its paragraphs, tables
// (each cell with its text, width, height, borders and shading; the merges), floating and inline
// shapes, the shapes of its headers, bookmarks and fields. The description is a JSON value, so
// that any page or report can draw it; describeText makes the readable form of it.
namespace cli {

// The description:
//   {"document":"Inscriptions.doc",
//    "unit":{"name":"cm","points":28.3465},        Word's current unit (Options.MeasurementUnit)
//    "paragraphs":[{"text":"...","alignment":0}],   the texts without their paragraph mark
//    "tables":[{"rows":3,"columns":3,"style":"...","uniform":true,
//               "rowsOf":[{"row":1,"height":..,"heightRule":..,"alignment":..,
//                          "cells":[{"column":1,"text":"...","width":..,"verticalAlignment":..,
//                                    "borders":{"top":{"lineStyle":1,"lineWidth":4,"color":..},
//                                               "left":..,"bottom":..,"right":..},
//                                    "shading":{"background":..,"foreground":..,"texture":..}}],
//                          "mergedFromAbove":[2]}]}],   columns that continue a vertical merge
//    "shapes":[{"name":"Rectangle 2","type":1,"typeName":"msoAutoShape","autoShapeType":1,
//               "width":..,"height":..,"left":..,"top":..,"relativeHorizontalPosition":..,
//               "relativeVerticalPosition":..,"wrap":..,"wrapName":"wdWrapSquare","text":"..."}],
//    "inlineShapes":[{"type":3,"typeName":"wdInlineShapePicture","width":..,"height":..}],
//    "headerShapes":[ as "shapes" ],
//    "bookmarks":[{"name":"e01","start":0,"end":12,"text":"..."}],
//    "fields":[{"type":..,"code":"=SUM(ABOVE)","result":"66670"}]}
// Sizes and positions are in points, as Word's object model gives them; "unit" converts them.
// A member Word refuses to answer is {"error":{...}} in its place; the others are still read.
// Raises ole::Error when there is no active document to describe.
Json describeDocument(const ole::Late& application);

// The readable form: a head line, the paragraphs, each table as a grid of its cell texts with
// the cells' measures (in Word's current unit), borders and shading, the shapes, the bookmarks
// and the fields; one item a line.
std::string describeText(const Json& description);

}  // namespace cli
