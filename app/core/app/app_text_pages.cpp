// The information pages of the text catalogue: About, Privacy Policy and Terms & Conditions, in
// English and Hindi. Headings that stay English in both languages carry the same text twice.
#include "core/app/app_text.h"

namespace zemlora::AppText {

namespace {

// Repeats the type and the reader of the short-text catalogue. Both copies live in unnamed
// namespaces, so each file has its own and they do not clash at link time; a change to one does
// not reach the other.
struct Entry {
  const char* english;
  // Filled by position after the English text. If the comma between the two languages is lost, the
  // literals join into one long English string, this pointer stays null and the Hindi paragraph
  // comes out empty, with no compile error.
  const char* hindi;
};

// Returns the text as it stands, with no number filled in, so a %1 in a page text would reach the
// reader unchanged.
QString in(const Entry& entry, Language language) {
  return QString::fromUtf8(language == Language::Hindi ? entry.hindi : entry.english);
}

// Builds one titled block, turning each entry into a paragraph in the chosen language. The array
// is taken by reference so that its length N is deduced from the argument: a paragraph added to a
// table shows up with no count to update. A block with a single paragraph still has to be given an
// array of one, and since an array cannot be empty, each block has at least one paragraph.
template <std::size_t N>
InfoBlock block(const Entry& title, const Entry (&paragraphs)[N], Language language) {
  InfoBlock result{in(title, language), {}};
  // Array order becomes paragraph order, the same in both languages.
  for (const Entry& paragraph : paragraphs) result.paragraphs << in(paragraph, language);
  return result;
}

// Used by all three pages, so an edit here changes each of them. The product name stays in Latin
// letters in both columns.
constexpr Entry kFooter{"Zemlora · Made for the land measurement of India",
                        "Zemlora · भारत की भूमि मापन के लिए बनाया गया"};

// About.
constexpr Entry kAboutHeading{"Zemlora", "Zemlora"};
constexpr Entry kAboutSubtitle{"Smart Land Measurement & Batwara Solution", "भारतीय भूमि मापन और बटवारा समाधान"};
constexpr Entry kAboutWhat{"What is Zemlora?", "Zemlora क्या है?"};
// Neighbouring literals with no comma between them are one string, split only across source lines.
// The space at the end of a fragment is therefore the space between two words; without it "Amin "
// and "professionals" would run together. Each inner pair of braces is one paragraph, so this
// introduction has five.
constexpr Entry kAboutWhatText[] = {
    {"Zemlora is a digital land-measurement and partition platform for Indian farmers, surveyors, Amin "
     "professionals, land consultants and everyone who needs to know the size of a piece of land.",
     "Zemlora भारतीय किसानों, सर्वेयरों, अमीन, भूमि सलाहकारों और हर उस व्यक्ति के लिए एक डिजिटल भूमि मापन और "
     "बटवारा प्लेटफ़ॉर्म है जिसे ज़मीन का सही माप जानना है।"},
    {"It is more than an area calculator: it brings together the tools a surveyor uses every day in the field "
     "and at the desk.",
     "यह केवल क्षेत्रफल निकालने का साधन नहीं है: इसमें वे सभी उपकरण एक साथ हैं जिनका उपयोग एक सर्वेयर रोज़ "
     "खेत और दफ़्तर में करता है।"},
    {"With Zemlora you can calculate areas, measure on maps, divide plots with cut lines, distribute shares, "
     "make PDF reports and work in Indian land units.",
     "Zemlora से आप क्षेत्रफल की गणना, नक्शे पर माप, कट लाइन से प्लॉट का बटवारा, हिस्सों का वितरण, PDF "
     "रिपोर्ट और भारतीय भूमि इकाइयों में काम कर सकते हैं।"},
    {"It is made for the land-measurement systems of Bihar and of India, with units such as Kattha, Dhur, "
     "Decimal and square feet.",
     "यह बिहार और भारत की भूमि मापन प्रणालियों के लिए बनाया गया है, जिसमें कट्ठा, धुर, डिसमिल और वर्ग फुट "
     "जैसी इकाइयाँ हैं।"},
    {"Our goal is simple: land calculation and partition that are easy, accurate and open to everyone.",
     "हमारा लक्ष्य सरल है: भूमि गणना और बटवारा को आसान, सटीक और सभी के लिए सुलभ बनाना।"},
};
// A new title and text stay unseen until aboutPage() lists them in a block() call.
constexpr Entry kAboutCalcTitle{"Land Area Calculation", "भूमि क्षेत्र गणना"};
constexpr Entry kAboutCalcText[] = {
    {"Accurate land area by the Heron triangle, rectangle, square, right triangle and parallel-plot methods.",
     "हेरॉन त्रिभुज, आयत, वर्ग, समकोण त्रिभुज और समांतर प्लॉट विधियों से भूमि का सटीक क्षेत्रफल।"},
};
// Stays English in both columns, whereas the short catalogue's kBatwaraTitle is translated, so in
// Hindi this card and batwaraTitle() show different wordings. The same holds for the map card's
// title and mapTitle().
constexpr Entry kAboutBatwaraTitle{"Batwara AutoCAD", "Batwara AutoCAD"};
constexpr Entry kAboutBatwaraText[] = {
    {"Visual land-division plans with cut lines, share distribution and reports.",
     "कट लाइन, हिस्सेदारी वितरण और रिपोर्ट के साथ भूमि बटवारे की दृश्य योजना।"},
};
constexpr Entry kAboutMapTitle{"Map Measurement", "Map Measurement"};
constexpr Entry kAboutMapText[] = {
    {"Measure distances and areas directly on maps or images.",
     "नक्शे या चित्र पर सीधे दूरी और क्षेत्रफल मापें।"},
};
constexpr Entry kAboutAssistantTitle{"Zuzuziv Uvuz Assistance", "Zuzuziv Uvuz सहायता"};
constexpr Entry kAboutAssistantText[] = {
    {"The assistant guides you in measurement, partition, cut lines, shares and reports. Expert help and AI "
     "suggestions are coming in later versions.",
     "सहायक माप, बटवारा, कट लाइन, हिस्सेदारी और रिपोर्ट में आपका मार्गदर्शन करता है। विशेषज्ञ सहायता और AI "
     "सुझाव आगे के संस्करणों में आएँगे।"},
};
constexpr Entry kAboutWorkTitle{"My Survey Work Manager", "My Survey Work Manager"};
// The reminder times, the evening before and the morning of the work day, are stated again in
// kPrivacyReminderText; a change to one has to be carried over to the other.
constexpr Entry kAboutWorkText[] = {
    {"My Survey Work Manager is the digital replacement of the surveyor's diary.",
     "My Survey Work Manager सर्वेयर की डायरी का डिजिटल विकल्प है।"},
    {"Every work record keeps the customer's name, mobile number and address together with the details of "
     "the work.",
     "हर कार्य रिकॉर्ड में ग्राहक का नाम, मोबाइल नंबर और पता कार्य के विवरण के साथ रहता है।"},
    {"It also keeps the start and end dates, the booking amount and the remaining payment.",
     "इसमें कार्य की शुरुआत और समाप्ति की तिथि, बुकिंग राशि और बाकी भुगतान भी रहते हैं।"},
    {"Reminders come on the evening before and on the morning of a work day, so no appointment is missed.",
     "कार्य के दिन से पहले की शाम और उसी दिन की सुबह रिमाइंडर आता है, ताकि कोई काम छूटे नहीं।"},
    {"Analytics show bookings, paid amounts and pending payments at a glance.",
     "एनालिटिक्स में बुकिंग, प्राप्त राशि और बकाया भुगतान एक नज़र में दिखते हैं।"},
    {"Earnings can be seen by day, week, month and year.",
     "कमाई को दिन, सप्ताह, महीने और साल के अनुसार देखा जा सकता है।"},
};
constexpr Entry kAboutUnitsTitle{"Indian Land Unit Support", "भारतीय इकाइयों का समर्थन"};
// The same four units are named in the introduction, kAboutWhatText; keep the two lists in step.
constexpr Entry kAboutUnitsText[] = {
    {"Indian land units such as Kattha, Dhur, Decimal and square feet are supported.",
     "कट्ठा, धुर, डिसमिल और वर्ग फुट जैसी भारतीय भूमि इकाइयों का समर्थन है।"},
};
constexpr Entry kAboutMissionTitle{"Our Mission", "हमारा उद्देश्य"};
constexpr Entry kAboutMissionText[] = {
    {"Our mission is to make land measurement in India digital, accurate, simple and accessible to all.",
     "हमारा उद्देश्य भारत में भूमि मापन को डिजिटल, सटीक, सरल और सभी के लिए सुलभ बनाना है।"},
    {"Zemlora keeps growing: a smarter assistant, better partition workflows, projects in the cloud and "
     "richer reports are on the way.",
     "Zemlora लगातार आगे बढ़ रहा है: बेहतर सहायक, उन्नत बटवारा प्रक्रिया, क्लाउड प्रोजेक्ट और बेहतर "
     "रिपोर्टिंग जल्द आ रहे हैं।"},
};

// Privacy Policy.
constexpr Entry kPrivacyBar{"Privacy Policy", "गोपनीयता नीति"};
// Unlike the bar title above it, this heading is not translated, so a Hindi page shows both
// wordings.
constexpr Entry kPrivacyHeading{"Zemlora Privacy Policy", "Zemlora Privacy Policy"};
constexpr Entry kPrivacySubtitle{"We take the security of your data, work details and personal information seriously.",
                                 "हम आपके डेटा, कार्य विवरण और व्यक्तिगत जानकारी की सुरक्षा को गंभीरता से लेते हैं।"};
// Shared by the privacy and terms pages. The About page titles its introduction with kAboutWhat
// instead.
constexpr Entry kIntroduction{"Introduction", "परिचय"};
constexpr Entry kPrivacyIntroText[] = {
    {"Zemlora is a land-measurement, partition and survey-work application. This policy explains how the "
     "information of its users is collected, used and protected.",
     "Zemlora एक भूमि मापन, बटवारा और सर्वे कार्य एप्लिकेशन है। यह नीति बताती है कि उपयोगकर्ताओं की जानकारी "
     "कैसे एकत्र, उपयोग और सुरक्षित की जाती है।"},
    {"We use only the information that is needed to provide and improve our services.",
     "हम केवल वही जानकारी उपयोग करते हैं जो हमारी सेवाएँ देने और उन्हें बेहतर बनाने के लिए आवश्यक है।"},
};
constexpr Entry kPrivacyCollectTitle{"What Information We Collect", "हम कौन-सी जानकारी एकत्रित करते हैं?"};
// Five groups of data in a single paragraph, separated by semicolons. Splitting them into entries
// would turn each into a paragraph of its own. Anything added must go into both columns, because
// the Hindi reader sees only the Hindi list.
constexpr Entry kPrivacyCollectText[] = {
    {"Profile information such as your name, e-mail and mobile number; work details such as customer names, "
     "addresses and dates; payment records such as booking and pending amounts; your notification settings; "
     "and limited technical usage data such as the app version and errors.",
     "प्रोफ़ाइल जानकारी जैसे नाम, ई-मेल और मोबाइल नंबर; कार्य विवरण जैसे ग्राहक के नाम, पते और तिथियाँ; "
     "भुगतान रिकॉर्ड जैसे बुकिंग और बकाया राशि; आपकी नोटिफ़िकेशन सेटिंग; और सीमित तकनीकी उपयोग डेटा जैसे "
     "ऐप संस्करण और त्रुटियाँ।"},
};
constexpr Entry kPrivacyWorkTitle{"My Survey Work Manager Data", "My Survey Work Manager डेटा"};
constexpr Entry kPrivacyWorkText[] = {
    {"The work records you keep in the app instead of a paper diary are used only to manage your work.",
     "कागज़ की डायरी की जगह ऐप में रखे गए आपके कार्य रिकॉर्ड केवल आपके कार्य प्रबंधन के लिए उपयोग होते हैं।"},
};
// Mixes English and Hindi, and names the two parts in the opposite order to kTermsReminderTitle,
// so the one cannot replace the other without changing the page.
constexpr Entry kPrivacyReminderTitle{"Notification & Reminder System", "Notification एवं Reminder System"};
constexpr Entry kPrivacyReminderText[] = {
    {"Reminders about coming survey work are sent on the evening before and on the morning of the work day.",
     "आने वाले सर्वे कार्य के रिमाइंडर कार्य के दिन से पहले की शाम और उसी दिन की सुबह भेजे जाते हैं।"},
};
constexpr Entry kPrivacyAnalyticsTitle{"Analytics & Usage Data", "Analytics एवं उपयोग डेटा"};
constexpr Entry kPrivacyAnalyticsText[] = {
    {"Your bookings, payments and earnings are shown as charts for you. Technical usage data helps us find "
     "faults and improve the app.",
     "आपकी बुकिंग, भुगतान और कमाई आपके लिए चार्ट के रूप में दिखाई जाती है। तकनीकी उपयोग डेटा से हमें "
     "त्रुटियाँ खोजने और ऐप को बेहतर बनाने में मदद मिलती है।"},
};
constexpr Entry kPrivacySecurityTitle{"Data Security", "डेटा सुरक्षा"};
// The second sentence limits the first: measures are promised, complete security is not. Dropping
// it from one column would make the policy say different things in the two languages.
constexpr Entry kPrivacySecurityText[] = {
    {"We take reasonable measures to protect your data. Still, no service on the internet can guarantee "
     "complete security.",
     "हम आपके डेटा की सुरक्षा के लिए उचित उपाय करते हैं। फिर भी इंटरनेट पर कोई भी सेवा पूर्ण सुरक्षा की "
     "गारंटी नहीं दे सकती।"},
};
constexpr Entry kPrivacyThirdTitle{"Third-Party Services", "Third-Party Services"};
constexpr Entry kPrivacyThirdText[] = {
    {"Outside services are used for sign-in, analytics and cloud functions; their use of data is governed by "
     "their own policies.",
     "साइन-इन, एनालिटिक्स और क्लाउड कार्यों के लिए बाहरी सेवाओं का उपयोग होता है; उनके द्वारा डेटा का "
     "उपयोग उनकी अपनी नीतियों के अनुसार होता है।"},
};
constexpr Entry kPrivacyControlTitle{"User Control", "उपयोगकर्ता नियंत्रण"};
constexpr Entry kPrivacyControlText[] = {
    {"You manage your profile, your work records and your notification settings. Some data is kept on your "
     "device so that the app works offline.",
     "आप अपनी प्रोफ़ाइल, कार्य रिकॉर्ड और नोटिफ़िकेशन सेटिंग स्वयं संभालते हैं। कुछ डेटा आपके डिवाइस पर "
     "रखा जाता है ताकि ऐप बिना इंटरनेट के भी काम करे।"},
};
constexpr Entry kPrivacyClosingTitle{"We value user privacy and trust.",
                                     "हम उपयोगकर्ता की गोपनीयता और विश्वास को महत्व देते हैं।"};
constexpr Entry kPrivacyClosingText[] = {
    {"Zemlora continuously works towards improving security standards and user experience.",
     "Zemlora लगातार अपने सुरक्षा मानकों और उपयोगकर्ता अनुभव को बेहतर बनाने की दिशा में कार्य कर रहा है।"},
};

// Terms & Conditions.
constexpr Entry kTermsBar{"Terms & Conditions", "नियम एवं शर्तें"};
constexpr Entry kTermsHeading{"Zemlora Terms & Conditions", "Zemlora Terms & Conditions"};
constexpr Entry kTermsSubtitle{"Please read these terms and conditions carefully before using Zemlora.",
                               "Zemlora का उपयोग करते समय कृपया इन नियमों और शर्तों को ध्यानपूर्वक पढ़ें।"};
// Has no title constant of its own; termsPage() pairs it with kIntroduction.
constexpr Entry kTermsIntroText[] = {
    {"Zemlora is a land-measurement, partition and survey-work application for India.",
     "Zemlora भारत के लिए एक भूमि मापन, बटवारा और सर्वे कार्य एप्लिकेशन है।"},
    {"By using Zemlora you agree to these terms and conditions.",
     "Zemlora का उपयोग करके आप इन नियमों और शर्तों से सहमत होते हैं।"},
};
constexpr Entry kTermsAcceptTitle{"Acceptance of Terms", "नियमों की स्वीकृति"};
constexpr Entry kTermsAcceptText[] = {
    {"Use the services responsibly. If you do not agree with these terms, please stop using the app.",
     "सेवाओं का ज़िम्मेदारी से उपयोग करें। यदि आप इन नियमों से सहमत नहीं हैं, तो कृपया ऐप का उपयोग बंद करें।"},
};
constexpr Entry kTermsCalcTitle{"Land Calculation & Results", "भूमि गणना एवं परिणाम"};
constexpr Entry kTermsCalcText[] = {
    {"We work hard for accurate results, but legal or official measurements must be confirmed by certified "
     "professionals or government records.",
     "हम सटीक परिणामों के लिए पूरा प्रयास करते हैं, लेकिन कानूनी या आधिकारिक माप की पुष्टि प्रमाणित "
     "विशेषज्ञों या सरकारी अभिलेखों से अवश्य करें।"},
};
// The name is spelled out in three title tables, here, in kAboutWorkTitle and in
// kPrivacyWorkTitle, and again in body text. Renaming it means changing each by hand.
constexpr Entry kTermsWorkTitle{"My Survey Work Manager", "My Survey Work Manager"};
constexpr Entry kTermsWorkText[] = {
    {"You are responsible for keeping your work data accurate. The app cannot rule out every loss of data.",
     "अपने कार्य डेटा को सही रखना आपकी ज़िम्मेदारी है। ऐप हर प्रकार के डेटा नुकसान को पूरी तरह नहीं रोक "
     "सकता।"},
};
constexpr Entry kTermsReminderTitle{"Reminder & Notification System", "Reminder एवं Notification System"};
// Names the conditions on which the arrival of a reminder depends, and so qualifies the plain
// statement of times in kPrivacyReminderText and kAboutWorkText.
constexpr Entry kTermsReminderText[] = {
    {"Whether reminders arrive depends on your device settings, your internet connection and the limits of "
     "the operating system.",
     "रिमाइंडर का मिलना आपके डिवाइस की सेटिंग, इंटरनेट कनेक्शन और ऑपरेटिंग सिस्टम की सीमाओं पर निर्भर "
     "करता है।"},
};
constexpr Entry kTermsUserTitle{"User Responsibility", "उपयोगकर्ता की जिम्मेदारी"};
constexpr Entry kTermsUserText[] = {
    {"You answer for your account and your records. Do not use the app for illegal purposes, false survey "
     "claims or unauthorised land operations.",
     "अपने खाते और रिकॉर्ड के लिए आप स्वयं उत्तरदायी हैं। ऐप का उपयोग अवैध कार्यों, झूठे सर्वे दावों या "
     "अनधिकृत भूमि गतिविधियों के लिए न करें।"},
};
constexpr Entry kTermsLiabilityTitle{"Limitation of Liability", "सीमित उत्तरदायित्व"};
constexpr Entry kTermsLiabilityText[] = {
    {"Zemlora does not take full liability for direct, indirect, legal, financial or field losses. Verify "
     "important decisions yourself.",
     "Zemlora प्रत्यक्ष, अप्रत्यक्ष, कानूनी, आर्थिक या फ़ील्ड से जुड़े नुकसान की पूरी ज़िम्मेदारी नहीं लेता। "
     "महत्वपूर्ण निर्णयों की पुष्टि स्वयं करें।"},
};
constexpr Entry kTermsServicesTitle{"Services & Updates", "सेवा एवं अपडेट"};
constexpr Entry kTermsServicesText[] = {
    {"Features, interface, tools and workflows may change from time to time.",
     "सुविधाएँ, इंटरफ़ेस, उपकरण और कार्य-प्रक्रियाएँ समय-समय पर बदल सकती हैं।"},
};
constexpr Entry kTermsEndTitle{"Termination", "सेवा समाप्ति"};
constexpr Entry kTermsEndText[] = {
    {"Misuse of the app or a breach of these terms may lead to action, up to the end of the service.",
     "ऐप के दुरुपयोग या इन नियमों के उल्लंघन पर सेवा समाप्ति तक की कार्रवाई की जा सकती है।"},
};
constexpr Entry kTermsClosingTitle{"Use of Zemlora is subject to these terms.",
                                   "Zemlora का उपयोग करते समय इन नियमों का पालन आवश्यक है।"};
constexpr Entry kTermsClosingText[] = {
    {"We continuously work towards providing better, secure and professional land workflow solutions.",
     "हम लगातार बेहतर, सुरक्षित और professional land workflow solutions प्रदान करने की दिशा में कार्य कर रहे "
     "हैं।"},
};

}  // namespace

// Fills a fresh page with finished strings for one language and returns it by value. The page
// keeps no link to the language, so after a switch it has to be built again.
InfoPage aboutPage(Language language) {
  // The text fields start out empty and are set one by one, so one that is forgotten still
  // compiles and comes out blank.
  InfoPage page;
  // Comes from the short catalogue, so the bar follows any change to aboutTitle(); the other two
  // pages use bar texts of their own. In Hindi this spells the name in Devanagari, while the
  // heading below keeps Latin letters.
  page.barTitle = aboutTitle(language);
  page.heading = in(kAboutHeading, language);
  page.subtitle = in(kAboutSubtitle, language);
  page.introduction = block(kAboutWhat, kAboutWhatText, language);
  // List order is card order. With the tables above this gives six cards: five with one paragraph
  // each, and the survey work card with six.
  page.cards = {block(kAboutCalcTitle, kAboutCalcText, language),
                block(kAboutBatwaraTitle, kAboutBatwaraText, language),
                block(kAboutMapTitle, kAboutMapText, language),
                block(kAboutAssistantTitle, kAboutAssistantText, language),
                block(kAboutWorkTitle, kAboutWorkText, language),
                block(kAboutUnitsTitle, kAboutUnitsText, language)};
  page.closing = block(kAboutMissionTitle, kAboutMissionText, language);
  page.footer = in(kFooter, language);
  return page;
}

// Follows the same steps as aboutPage(). In English, for example, the introduction gets the title
// "Introduction" and two paragraphs, followed by seven cards of one paragraph each.
InfoPage privacyPage(Language language) {
  InfoPage page;
  // Same wording as the short catalogue's privacy(), but a separate constant: rewording the one
  // leaves the other as it was, so change both to keep them equal.
  page.barTitle = in(kPrivacyBar, language);
  page.heading = in(kPrivacyHeading, language);
  page.subtitle = in(kPrivacySubtitle, language);
  page.introduction = block(kIntroduction, kPrivacyIntroText, language);
  // Nothing ties a title to its text but this pairing, and a mismatched pair compiles, so check
  // the two names in each call against each other.
  page.cards = {block(kPrivacyCollectTitle, kPrivacyCollectText, language),
                block(kPrivacyWorkTitle, kPrivacyWorkText, language),
                block(kPrivacyReminderTitle, kPrivacyReminderText, language),
                block(kPrivacyAnalyticsTitle, kPrivacyAnalyticsText, language),
                block(kPrivacySecurityTitle, kPrivacySecurityText, language),
                block(kPrivacyThirdTitle, kPrivacyThirdText, language),
                block(kPrivacyControlTitle, kPrivacyControlText, language)};
  page.closing = block(kPrivacyClosingTitle, kPrivacyClosingText, language);
  page.footer = in(kFooter, language);
  return page;
}

// Shares only the introduction's title and the footer with privacyPage(); the rest comes from the
// kTerms tables. There are eight cards, each with one paragraph.
InfoPage termsPage(Language language) {
  InfoPage page;
  // Repeats the text of terms() in its own constant, as the privacy page does with privacy().
  page.barTitle = in(kTermsBar, language);
  page.heading = in(kTermsHeading, language);
  page.subtitle = in(kTermsSubtitle, language);
  page.introduction = block(kIntroduction, kTermsIntroText, language);
  page.cards = {block(kTermsAcceptTitle, kTermsAcceptText, language),
                block(kTermsCalcTitle, kTermsCalcText, language),
                block(kTermsWorkTitle, kTermsWorkText, language),
                block(kTermsReminderTitle, kTermsReminderText, language),
                block(kTermsUserTitle, kTermsUserText, language),
                block(kTermsLiabilityTitle, kTermsLiabilityText, language),
                block(kTermsServicesTitle, kTermsServicesText, language),
                block(kTermsEndTitle, kTermsEndText, language)};
  // The closing block is a separate field, so it stays apart from the cards even though block()
  // builds it the same way.
  page.closing = block(kTermsClosingTitle, kTermsClosingText, language);
  page.footer = in(kFooter, language);
  return page;
}

}  // namespace zemlora::AppText
