// The equipment card's languages and its one label table: the texts drawn on the card and the texts of
// the card studio. The Simplified Chinese text is the key; each row holds its translations in the order
// zh-TW, en, ja, ko. The card can be drawn in another language than the page's, so this table is its
// own and is not registered with the page's message catalogue.
export const CARD_LOCALES = Object.freeze(["zh-CN", "zh-TW", "en", "ja", "ko"]);
const SOURCE_LOCALE = "zh-CN";
const ROW_LOCALES = Object.freeze(["zh-TW", "en", "ja", "ko"]);
const VARIABLE = /\{([A-Za-z][A-Za-z0-9_]*)\}/g;

// clang-format off
export const EQUIPMENT_LABELS = Object.freeze({
    // Drawn on the card.
    "显示器": ["顯示器", "Monitor", "モニター", "모니터"],
    "键盘": ["鍵盤", "Keyboard", "キーボード", "키보드"],
    "鼠标": ["滑鼠", "Mouse", "マウス", "마우스"],
    "耳机": ["耳機", "Headset", "ヘッドセット", "헤드셋"],
    "Kavrion玩家": ["Kavrion玩家", "Kavrion player", "Kavrion プレイヤー", "Kavrion 플레이어"],
    "未填写型号": ["未填寫型號", "Model not entered", "モデル未入力", "모델 미입력"],
    "未识别型号": ["未識別型號", "Unknown model", "モデル未検出", "모델 미확인"],
    "灵敏度": ["靈敏度", "Sensitivity", "感度", "감도"],
    // The studio.
    "分享装备名片": ["分享裝備名片", "Share your setup", "セットアップカード", "장비 카드 공유"],
    "让你的装备，有自己的名字": ["讓你的裝備，有自己的名字", "Give your gear a name of its own", "あなたの装備に、あなただけの名前を", "내 장비에 나만의 이름을"],
    "关闭装备分享": ["關閉裝備分享", "Close setup sharing", "セットアップカードを閉じる", "장비 카드 공유 닫기"],
    "更换名片头像": ["更換名片頭像", "Change card avatar", "カードのアイコンを変更", "카드 프로필 사진 변경"],
    "本次名片头像": ["本次名片頭像", "Avatar for this card", "このカードのアイコン", "이 카드의 프로필 사진"],
    "昵称": ["暱稱", "Nickname", "ニックネーム", "닉네임"],
    "名片昵称": ["名片暱稱", "Card nickname", "カードのニックネーム", "카드 닉네임"],
    "更换封面": ["更換封面", "Change cover", "カバーを変更", "커버 변경"],
    "恢复默认封面": ["恢復預設封面", "Restore default cover", "既定のカバーに戻す", "기본 커버로 복원"],
    "使用昵称首字": ["使用暱稱首字", "Use nickname initial", "ニックネームの頭文字を使う", "닉네임 첫 글자 사용"],
    "头像和昵称仅修改本次名片": ["頭像和暱稱僅修改本次名片", "Avatar and nickname change this card only", "アイコンとニックネームはこのカードだけに反映されます", "프로필 사진과 닉네임은 이 카드에만 적용됩니다"],
    "PNG、JPEG、WebP · 最大 8 MB": ["PNG、JPEG、WebP · 最大 8 MB", "PNG, JPEG, WebP · up to 8 MB", "PNG・JPEG・WebP · 最大 8 MB", "PNG, JPEG, WebP · 최대 8MB"],
    "我的外设": ["我的周邊", "My gear", "マイデバイス", "내 장비"],
    "可隐藏任意一项": ["可隱藏任意一項", "Hide any item you like", "どの項目も非表示にできます", "원하는 항목을 숨길 수 있습니다"],
    "游戏参数": ["遊戲參數", "Game settings", "ゲーム設定", "게임 설정"],
    "留空不显示": ["留空不顯示", "Leave empty to hide", "空欄なら表示しません", "비워 두면 표시하지 않습니다"],
    "未填写": ["未填寫", "Not entered", "未入力", "미입력"],
    "游戏灵敏度": ["遊戲靈敏度", "In-game sensitivity", "ゲーム内感度", "게임 감도"],
    "填写两项后计算": ["填寫兩項後計算", "Calculated once both are filled in", "両方を入力すると計算されます", "두 항목을 입력하면 계산됩니다"],
    "电脑信息": ["電腦資訊", "Computer details", "PC 情報", "컴퓨터 정보"],
    "显示电脑名称": ["顯示電腦名稱", "Show computer name", "PC 名を表示", "컴퓨터 이름 표시"],
    "电脑名称": ["電腦名稱", "Computer name", "PC 名", "컴퓨터 이름"],
    "填写电脑名称": ["填寫電腦名稱", "Enter computer name", "PC 名を入力", "컴퓨터 이름 입력"],
    "用个人桌面壁纸作为封面": ["用個人桌面桌布作為封面", "Use my desktop wallpaper as cover", "デスクトップの壁紙をカバーに使う", "내 바탕 화면 배경을 커버로 사용"],
    "电脑名称和个人壁纸默认不显示。": ["電腦名稱和個人桌布預設不顯示。", "Computer name and personal wallpaper are hidden by default.", "PC 名と個人の壁紙は既定では表示されません。", "컴퓨터 이름과 개인 배경 화면은 기본적으로 표시되지 않습니다."],
    "保存的名片将包含你选中的电脑信息，请确认预览。": ["儲存的名片將包含你選取的電腦資訊，請確認預覽。", "The saved card will include the computer details you chose. Check the preview.", "保存するカードには選択した PC 情報が含まれます。プレビューを確認してください。", "저장된 카드에는 선택한 컴퓨터 정보가 포함됩니다. 미리 보기를 확인하세요."],
    "装备名片预览": ["裝備名片預覽", "Setup card preview", "セットアップカードのプレビュー", "장비 카드 미리 보기"],
    "装备名片实时预览": ["裝備名片即時預覽", "Live preview of the setup card", "セットアップカードのライブプレビュー", "장비 카드 실시간 미리 보기"],
    "跟随客户端明暗模式": ["跟隨用戶端明暗模式", "Follows the client's light or dark mode", "クライアントのライト/ダークモードに連動", "클라이언트의 라이트/다크 모드를 따름"],
    "名片仅在本机生成": ["名片僅在本機產生", "The card is made on this computer only", "カードはこの PC だけで作成されます", "카드는 이 컴퓨터에서만 만들어집니다"],
    "保存图片": ["儲存圖片", "Save image", "画像を保存", "이미지 저장"],
    "正在保存": ["正在儲存", "Saving", "保存中", "저장 중"],
    "至少选择一件想展示的设备": ["至少選擇一件想展示的裝置", "Choose at least one device to show", "表示するデバイスを 1 つ以上選んでください", "표시할 장치를 하나 이상 선택하세요"],
    "填写型号，或隐藏未识别的设备": ["填寫型號，或隱藏未識別的裝置", "Enter the model, or hide the unrecognised device", "モデルを入力するか、未検出のデバイスを非表示にしてください", "모델을 입력하거나 인식되지 않은 장치를 숨기세요"],
    "图片预览暂不可用，请重新打开。": ["圖片預覽暫不可用，請重新開啟。", "The preview is unavailable. Open the card again.", "プレビューを表示できません。もう一度開いてください。", "미리 보기를 사용할 수 없습니다. 다시 여세요."],
    "正在读取设备品牌与型号": ["正在讀取裝置品牌與型號", "Reading device brands and models", "デバイスのブランドとモデルを読み取り中", "장치 브랜드와 모델을 읽는 중"],
    "暂未识别具体型号，请填写，或隐藏这件设备。": ["暫未識別具體型號，請填寫，或隱藏這件裝置。", "No exact model was recognised. Enter it, or hide this device.", "具体的なモデルを検出できませんでした。入力するか、このデバイスを非表示にしてください。", "정확한 모델을 인식하지 못했습니다. 입력하거나 이 장치를 숨기세요."],
    "已读取品牌型号，设备类别需自行选择确认。": ["已讀取品牌型號，裝置類別需自行選擇確認。", "Brands and models were read; confirm each device's type yourself.", "ブランドとモデルを読み取りました。デバイスの種類は自分で選んで確認してください。", "브랜드와 모델을 읽었습니다. 장치 종류는 직접 선택해 확인하세요."],
    "已读取系统提供的型号，可以直接修改。": ["已讀取系統提供的型號，可以直接修改。", "Models reported by the system were read; you can edit them.", "システムが提供するモデルを読み取りました。そのまま編集できます。", "시스템이 제공한 모델을 읽었습니다. 바로 수정할 수 있습니다."],
    "需确认设备类型": ["需確認裝置類型", "Device type to confirm", "デバイスの種類を要確認", "장치 종류 확인 필요"],
    "读取说明": ["讀取說明", "Reading notes", "読み取りに関する注意", "읽기 안내"],
    "个人壁纸暂时无法显示，已使用默认封面。": ["個人桌布暫時無法顯示，已使用預設封面。", "Your wallpaper can't be shown right now; the default cover is used.", "個人の壁紙を表示できないため、既定のカバーを使用しています。", "개인 배경 화면을 표시할 수 없어 기본 커버를 사용합니다."],
    "账号头像暂时无法读取，可以点击头像更换。": ["帳號頭像暫時無法讀取，可以點擊頭像更換。", "Your account avatar can't be read right now. Click the avatar to change it.", "アカウントのアイコンを読み込めません。アイコンをクリックして変更できます。", "계정 프로필 사진을 읽을 수 없습니다. 사진을 눌러 변경할 수 있습니다."],
    "正在处理图片": ["正在處理圖片", "Processing image", "画像を処理中", "이미지 처리 중"],
    "图片已更新，仅用于本次名片": ["圖片已更新，僅用於本次名片", "Image updated for this card only", "画像を更新しました（このカードのみ）", "이미지가 업데이트되었습니다(이 카드에만 사용)"],
    "图片无法读取，请换一张": ["圖片無法讀取，請換一張", "The image can't be read. Choose another one", "画像を読み込めません。別の画像を選んでください", "이미지를 읽을 수 없습니다. 다른 이미지를 선택하세요"],
    "请选择图片保存位置": ["請選擇圖片儲存位置", "Choose where to save the image", "画像の保存先を選択してください", "이미지 저장 위치를 선택하세요"],
    "名片已保存，可以发送给朋友。": ["名片已儲存，可以傳送給朋友。", "Card saved. You can send it to your friends.", "カードを保存しました。友達に送れます。", "카드를 저장했습니다. 친구에게 보낼 수 있습니다."],
    "已取消保存": ["已取消儲存", "Saving cancelled", "保存をキャンセルしました", "저장을 취소했습니다"],
    "装备名片已保存": ["裝備名片已儲存", "Setup card saved", "セットアップカードを保存しました", "장비 카드를 저장했습니다"],
    "图片暂时未能保存，请重试。": ["圖片暫時未能儲存，請重試。", "The image couldn't be saved. Try again.", "画像を保存できませんでした。もう一度お試しください。", "이미지를 저장하지 못했습니다. 다시 시도하세요."],
    "请选择 PNG、JPEG 或 WebP 图片": ["請選擇 PNG、JPEG 或 WebP 圖片", "Choose a PNG, JPEG or WebP image", "PNG、JPEG、WebP のいずれかの画像を選んでください", "PNG, JPEG 또는 WebP 이미지를 선택하세요"],
    "图片读取超时": ["圖片讀取逾時", "Reading the image timed out", "画像の読み込みがタイムアウトしました", "이미지 읽기 시간이 초과되었습니다"],
    "图片无法读取": ["圖片無法讀取", "The image can't be read", "画像を読み込めません", "이미지를 읽을 수 없습니다"],
    "图片尺寸过大，请选择 1600 万像素以内的图片": ["圖片尺寸過大，請選擇 1600 萬像素以內的圖片", "The image is too large. Choose one of at most 16 megapixels", "画像が大きすぎます。1600 万画素以内の画像を選んでください", "이미지가 너무 큽니다. 1600만 화소 이하의 이미지를 선택하세요"],
    "图片内容过大，请换一张图片": ["圖片內容過大，請換一張圖片", "The image holds too much detail. Choose another one", "画像のデータが大きすぎます。別の画像を選んでください", "이미지 데이터가 너무 큽니다. 다른 이미지를 선택하세요"],
    "请选择 8 MB 以内的图片": ["請選擇 8 MB 以內的圖片", "Choose an image of at most 8 MB", "8 MB 以内の画像を選んでください", "8MB 이하의 이미지를 선택하세요"],
    "名片语言": ["名片語言", "Card language", "カードの言語", "카드 언어"],
    "跟随客户端": ["跟隨用戶端", "Same as the client", "クライアントに合わせる", "클라이언트와 같게"],
    "仅改变导出的名片语言": ["僅改變匯出的名片語言", "Changes only the language of the saved card", "保存するカードの言語だけが変わります", "저장되는 카드의 언어만 바뀝니다"],
    "填写{device}型号": ["填寫{device}型號", "Enter {device} model", "{device}のモデルを入力", "{device} 모델 입력"],
    "{device}型号": ["{device}型號", "{device} model", "{device}のモデル", "{device} 모델"],
    "选择{device}": ["選擇{device}", "Choose {device}", "{device}を選択", "{device} 선택"],
    "选择{device}型号": ["選擇{device}型號", "Choose {device} model", "{device}のモデルを選択", "{device} 모델 선택"],
});
// clang-format on

// The card language for any language tag; anything unknown is Simplified Chinese.
export function normalizeEquipmentLocale(value) {
    const tag = typeof value === "string" ? value.toLowerCase() : "";
    if (["zh-tw", "zh-hk", "zh-hant"].some((start) => tag.startsWith(start))) {
        return "zh-TW";
    }
    if (tag.startsWith("zh")) {
        return "zh-CN";
    }
    return ["en", "ja", "ko"].find((start) => tag.startsWith(start)) ?? SOURCE_LOCALE;
}

function translated(key, locale) {
    const column = ROW_LOCALES.indexOf(locale);
    const row = Object.hasOwn(EQUIPMENT_LABELS, key) ? EQUIPMENT_LABELS[key] : null;
    return column < 0 || !row || typeof row[column] !== "string" ? key : row[column];
}

// A label in a card locale with its {name} variables filled; a missing variable leaves nothing.
export function equipmentCardLabel(key, locale = SOURCE_LOCALE, variables = {}) {
    const text = translated(String(key), locale);
    return text.replace(VARIABLE, (_, name) => (variables && Object.hasOwn(variables, name) ? String(variables[name]) : ""));
}
