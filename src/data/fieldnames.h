/*
 * Declares one QString constant per field name, each an inline variable, so every file that
 * includes this header uses the same object instead of its own copy. A constant's C++ name and its
 * text match except where the text has a character an identifier cannot hold. The order of the
 * declarations has no effect on any table, since each constant is used only by name.
 */
#pragma once

#include <QString>

// Every field name of every table, declared once; the table definitions in
// tables.cpp and all code that reads or writes a field use these, so a
// misspelt name fails to compile instead of failing at run time. A name
// with characters that C++ does not allow is written with '_' here.
namespace vordana::field {

inline const QString Administrator = QStringLiteral("Administrator");
inline const QString AgentCharacter = QStringLiteral("AgentCharacter");
inline const QString Author_Address = QStringLiteral("Author_Address");
inline const QString Author_City = QStringLiteral("Author_City");
// The text has a hyphen where the C++ name has an underscore; in SQL such a name reads as a
// subtraction unless it is quoted as an identifier.
inline const QString Author_E_mail = QStringLiteral("Author_E-mail");
inline const QString Author_Name = QStringLiteral("Author_Name");
inline const QString Author_School = QStringLiteral("Author_School");
inline const QString Author_State = QStringLiteral("Author_State");
inline const QString Author_Telephone = QStringLiteral("Author_Telephone");
inline const QString Author_Zip = QStringLiteral("Author_Zip");
inline const QString BackGround_Number = QStringLiteral("BackGround_Number");
// TDataModule1 gives this field of the students table a date picture mask; Birth_DateTime below is
// a separate name with its own text.
inline const QString Birth_Date = QStringLiteral("Birth_Date");
inline const QString Birth_DateTime = QStringLiteral("Birth_DateTime");
inline const QString Case_Sensitive = QStringLiteral("Case_Sensitive");
inline const QString Contrast = QStringLiteral("Contrast");
inline const QString Correct = QStringLiteral("Correct");
// The course table shows this field through the same date mask as Birth_Date.
inline const QString Course_Author_Date = QStringLiteral("Course_Author_Date");
inline const QString Course_Author_Name = QStringLiteral("Course_Author_Name");
inline const QString Course_Comment = QStringLiteral("Course_Comment");
inline const QString Course_Edit_Password = QStringLiteral("Course_Edit_Password");
inline const QString Course_Grade_Level = QStringLiteral("Course_Grade_Level");
// The index that TDataModule1 sets on the course table has this same text, written there as its
// own literal rather than through this constant, so renaming one does not rename the other.
inline const QString Course_Name = QStringLiteral("Course_Name");
// Links lessons to courses: TDataModule1 indexes both lesson tables on this field and makes each
// follow the current record of its course table through it.
inline const QString Course_Number = QStringLiteral("Course_Number");
// With Lesson_Fname, one of the two stored names that naming::wordTableFile combines with the root
// directory to find a lesson's word table.
inline const QString Course_Path = QStringLiteral("Course_Path");
inline const QString Creation_Date = QStringLiteral("Creation_Date");
inline const QString Date = QStringLiteral("Date");
inline const QString Definition = QStringLiteral("Definition");
inline const QString Description = QStringLiteral("Description");
inline const QString Difficulty = QStringLiteral("Difficulty");
inline const QString Due_Date = QStringLiteral("Due_Date");
inline const QString First_Name = QStringLiteral("First_Name");
inline const QString FontColor = QStringLiteral("FontColor");
inline const QString FontColorMiddle = QStringLiteral("FontColorMiddle");
inline const QString FTP_Password = QStringLiteral("FTP_Password");
inline const QString FTP_User = QStringLiteral("FTP_User");
// The text has a space, not the underscore of the C++ name, so searching the code for the text
// Grade_Level will not find this field's column.
inline const QString Grade_Level = QStringLiteral("Grade Level");
inline const QString Grade_Name = QStringLiteral("Grade_Name");
inline const QString Graphic_FName = QStringLiteral("Graphic_FName");
inline const QString Graphic_Name = QStringLiteral("Graphic_Name");
inline const QString Http_Address = QStringLiteral("Http_Address");
inline const QString Initial = QStringLiteral("Initial");
inline const QString Last_Accessed = QStringLiteral("Last_Accessed");
inline const QString Last_Date = QStringLiteral("Last_Date");
inline const QString Last_Name = QStringLiteral("Last_Name");
inline const QString Last_Pract_Correct = QStringLiteral("Last_Pract_Correct");
inline const QString Language = QStringLiteral("Language");
inline const QString Last_Pract_Wrong = QStringLiteral("Last_Pract_Wrong");
inline const QString Last_Response = QStringLiteral("Last_Response");
inline const QString Last_Test_Correct = QStringLiteral("Last_Test_Correct");
inline const QString Last_Update_Check = QStringLiteral("Last_Update_Check");
inline const QString Lesson_Dictator = QStringLiteral("Lesson_Dictator");
// An empty value here means the lesson has no word file, and the word table is then left on the
// file it had.
inline const QString Lesson_Fname = QStringLiteral("Lesson_Fname");
inline const QString Lesson_Name = QStringLiteral("Lesson_Name");
inline const QString Lesson_Number = QStringLiteral("Lesson_Number");
inline const QString Lesson_Path = QStringLiteral("Lesson_Path");
inline const QString Lesson_SubGradeLevel = QStringLiteral("Lesson_SubGradeLevel");
inline const QString Lesson_Title = QStringLiteral("Lesson_Title");
// The index Login_Name_Insensitive used on the student and teacher tables is a separate literal
// and does not change with this text.
inline const QString Login_Name = QStringLiteral("Login_Name");
inline const QString Password = QStringLiteral("Password");
inline const QString Password_Hash = QStringLiteral("Password_Hash");
inline const QString Phoenetic_Word = QStringLiteral("Phoenetic_Word");
inline const QString Pract_Num_Correct = QStringLiteral("Pract_Num_Correct");
inline const QString Pract_Num_Incorrect = QStringLiteral("Pract_Num_Incorrect");
inline const QString Pract_Rounds = QStringLiteral("Pract_Rounds");
inline const QString Practice_Mode = QStringLiteral("Practice_Mode");
inline const QString Program_Version = QStringLiteral("Program_Version");
inline const QString Repeat_Flag = QStringLiteral("Repeat_Flag");
// Read from the logged-in student and from the student lookup table to point the result table at
// that student's file; a value that gives no result file closes the result table.
inline const QString Result_Fname = QStringLiteral("Result_Fname");
inline const QString Results_Path = QStringLiteral("Results_Path");
inline const QString Root_Directory = QStringLiteral("Root_Directory");
inline const QString School_Code = QStringLiteral("School_Code");
inline const QString School_Name = QStringLiteral("School_Name");
inline const QString Sentence = QStringLiteral("Sentence");
inline const QString Sentence_wav_Fname = QStringLiteral("Sentence_wav_Fname");
inline const QString Setup_Input_Directory = QStringLiteral("Setup_Input_Directory");
inline const QString Setup_Output_Directory = QStringLiteral("Setup_Output_Directory");
inline const QString SetupEXE_FName = QStringLiteral("SetupEXE_FName");
inline const QString Show_Alphabet = QStringLiteral("Show_Alphabet");
inline const QString Show_Definition = QStringLiteral("Show_Definition");
inline const QString Show_Graphic = QStringLiteral("Show_Graphic");
inline const QString Show_Sentence = QStringLiteral("Show_Sentence");
inline const QString Sound_Directory = QStringLiteral("Sound_Directory");
inline const QString Sound_Editor_Fname = QStringLiteral("Sound_Editor_Fname");
inline const QString Sound_Player_Fname = QStringLiteral("Sound_Player_Fname");
// Both the student and the teacher tables show this field through the mask ###-##-####.
inline const QString SS_Number = QStringLiteral("SS_Number");
// CurrentStudent::display reads this as a float to find the student's text size and contrast.
inline const QString Student_Number = QStringLiteral("Student_Number");
inline const QString Surname = QStringLiteral("Surname");
inline const QString Teacher = QStringLiteral("Teacher");
inline const QString Teacher_Number = QStringLiteral("Teacher_Number");
inline const QString Test_Mode = QStringLiteral("Test_Mode");
inline const QString Test_Num_Correct = QStringLiteral("Test_Num_Correct");
inline const QString Test_Num_Incorrect = QStringLiteral("Test_Num_Incorrect");
inline const QString Test_Rounds = QStringLiteral("Test_Rounds");
inline const QString Test_Size = QStringLiteral("Test_Size");
inline const QString TextToSpeech = QStringLiteral("TextToSpeech");
inline const QString Text_Size = QStringLiteral("Text_Size");
inline const QString Update_Public_Key = QStringLiteral("Update_Public_Key");
inline const QString Vendor_Domain = QStringLiteral("Vendor_Domain");
inline const QString Vendor_EMail = QStringLiteral("Vendor_EMail");
inline const QString Vendor_Web_Address = QStringLiteral("Vendor_Web_Address");
inline const QString Web_Server = QStringLiteral("Web_Server");
inline const QString Word = QStringLiteral("Word");
inline const QString Word_Graphic_Fname = QStringLiteral("Word_Graphic_Fname");
inline const QString Word_Path = QStringLiteral("Word_Path");
inline const QString Word_Wave_Fname = QStringLiteral("Word_Wave_Fname");

} // namespace vordana::field
