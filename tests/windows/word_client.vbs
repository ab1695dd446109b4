' Wine's VBScript host as a client of the embedded Word's local server (WINWORD.EXE): creation by
' ProgID, a document typed and read back, a Word error with its number and source, Quit.
' (Wine's VBScript has no GetObject for a class: the running-object table is read by
' word_client_check.exe.)
Option Explicit
Dim word, doc
Set word = CreateObject("Word.Application")
WScript.Echo "CreateObject: " & word.Name & ", visible " & word.Visible
Set doc = word.Documents.Add
word.Selection.TypeText "Bonjour"
word.Selection.TypeParagraph
word.Selection.TypeText "le monde"
WScript.Echo "text: " & Replace(doc.Content.Text, vbCr, "|") & " in " & word.Documents.Count & " document"
WScript.Echo "paragraphs: " & doc.Paragraphs.Count & ", the second: " & doc.Paragraphs(2).Range.Text
On Error Resume Next
word.Documents.Open "C:\nowhere\absent.doc"
WScript.Echo "Open a missing file: " & Err.Number & " from " & Err.Source
Err.Clear
doc.Paragraphs(7).Range.Text = "x"
WScript.Echo "A seventh paragraph of two: " & Err.Number & " from " & Err.Source
Err.Clear
On Error GoTo 0
word.Quit 0
WScript.Echo "Quit"
