#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Category name as the display shows it; numbers without a name give their digits. */
juce::String lcdCategoryName (int category);

/** Subcategory name as the display shows it; empty for pairs without a name. */
juce::String lcdSubcategoryName (int category, int subcategory);

/** The program display's category line: the category name, with ": " and the subcategory
    name when there is one. */
juce::String lcdCategoryLine (int category, int subcategory);

/** Column (x) and row (y) of the 212 x 103 cell of the picture sheet shown for a category. */
juce::Point<int> lcdPictureCell (int category, int subcategory);

/** Click code of a press on the display: 502 below row 32, else 503 right of column 62, else 501. */
int lcdClickCode (int x, int y);

//==============================================================================
/** The instrument-style display at the top of the object choosers and the write dialog.
    It keeps only the texts and numbers its owner gives it; a press or release is reported
    through a change message, after which the owner reads getClickCode().
*/
class LCD_Comp  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    enum DisplayType
    {
        smallDisplay = -1,
        programDisplay = 0,
        multiDisplay = 1,
        fxChainDisplay = 2
    };

    enum ClickCode
    {
        clickName = 501,
        clickLower = 502,
        clickDetail = 503,
        clickReleased = 506
    };

    static constexpr int cellWidth = 212;
    static constexpr int cellHeight = 103;
    static constexpr int smallWidth = 216;
    static constexpr int smallHeight = 48;

    LCD_Comp (int displayType, int baseWidth, int baseHeight);
    ~LCD_Comp() override;

    void setObjectInfo (int id, int category, int subcategory, const juce::String& name,
                        const juce::String& detail1, const juce::String& detail2, const juce::String& detail3);
    void setIdNumber (int id);
    void setNumber (int n);
    void setName (const juce::String& text);
    void setCategoryText (int category, const juce::String& text);
    void setSubcategory (int n);

    void setPositionAndScale (int x, int y, float scale);
    void setPosition (int x, int y);
    void placeAt (int dx, int dy);

    /** The number text shown: the typed number in number mode, else the object's id. */
    juce::String getShownNumberText() const;

    int getClickCode() const noexcept              { return clickCode; }
    /** Every press counts, also when its release comes before the change message is delivered. */
    int getPressCount() const noexcept             { return pressCount; }
    int getDisplayType() const noexcept            { return displayType; }
    bool isNumberMode() const noexcept             { return numberMode; }
    int getId() const noexcept                     { return id; }
    int getNumber() const noexcept                 { return number; }
    int getCategory() const noexcept               { return category; }
    int getSubcategory() const noexcept            { return subcategory; }
    const juce::String& getName() const noexcept   { return name; }
    juce::String getDetailText (int line) const;
    juce::Point<int> getPictureOffset() const noexcept { return { pictureX, pictureY }; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void clearNumberMode();
    void paintNameBand (juce::Graphics&) const;
    void paintProgramDisplay (juce::Graphics&) const;
    void paintSheetDisplay (juce::Graphics&, bool fillBlack) const;
    void paintSmallDisplay (juce::Graphics&) const;
    void drawSheetCell (juce::Graphics&, juce::Point<int> cell) const;

    bool numberMode = false;
    juce::String numberText;
    float scale = 1.0f;
    int positionX = 0, positionY = 0;
    int id = 0;
    juce::String idText;
    int number = 0;
    int category = 0, subcategory = 0;
    const int displayType;
    int detailColumn = 180;
    int clickCode = 0;
    int pressCount = 0;
    int baseWidth, baseHeight;
    juce::String name, detail1, detail2, detail3;
    int pictureX = 0, pictureY = 0;
    juce::Image smallPanel;
    mutable juce::Image cellPicture;        // the sheet cell last drawn
    mutable juce::Point<int> cellPictureCell;
    mutable bool cellPictureLoaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
