#pragma once
// Names of the codes the rest of the program stores and shows: chamber message categories (the
// "Category" column of a chamber's message list), alarm points of the alarm and deviation monitor,
// and the errors of the profile compilers and checks. Pure, never throwing.

#include <QString>

// 5000-5012 their names; 0 or less "Not a Valid Category..."; any other positive number empty.
QString FGetCategoryName(qint32 category);

// Alarm points 1-8 (limit and deviation alarms of two channels) and the spare points 9-24
// ("SPARE #9" ...); any other point empty.
QString FGetAlarmTypeName(qint32 point);

// Profile compile and check errors 6000-6016; any other code "Not a Supported Code ...".
QString FGetProfileErrMsg(qint32 code);
