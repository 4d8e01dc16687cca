// The texts of the product image library and the photo controls, registered with the page's message
// catalogue. Each entry: the zh-CN text as key, then en, zh-TW, ja, ko.
import {registerMessages} from "../i18n/i18n.js";

// clang-format off
export const equipmentImageMessages = {
    "暂无产品图": ["Product image unavailable", "暫無產品圖", "製品画像は未登録です", "등록된 제품 이미지 없음"],
    "选择设备照片": ["Choose device photo", "選擇設備照片", "デバイスの写真を選択", "장치 사진 선택"],
    "更换设备照片": ["Change device photo", "更換設備照片", "デバイスの写真を変更", "장치 사진 변경"],
    "恢复产品图": ["Restore product image", "恢復產品圖", "製品画像に戻す", "제품 이미지로 복원"],
    "我的照片": ["My photo", "我的照片", "自分の写真", "내 사진"],
    "照片仅保存在这台电脑 当前账号可见": [
        "Photos stay on this computer, visible to this account",
        "照片僅儲存在這台電腦，目前帳號可見",
        "写真はこの PC に保存され、現在のアカウントのみで表示されます",
        "사진은 이 컴퓨터에 저장되며 현재 계정에서만 표시됩니다",
    ],
    "PNG、JPEG、WebP · 最大 10 MB": [
        "PNG, JPEG, WebP · Up to 10 MB", "PNG、JPEG、WebP · 最大 10 MB", "PNG・JPEG・WebP · 最大 10 MB",
        "PNG, JPEG, WebP · 최대 10 MB",
    ],
    "先填写设备型号 再选择照片": [
        "Enter a device model before choosing a photo", "先填寫設備型號，再選擇照片",
        "モデル名を入力してから写真を選択してください", "장치 모델을 입력한 뒤 사진을 선택하세요",
    ],
    "正在保存照片": ["Saving photo", "正在儲存照片", "写真を保存中", "사진 저장 중"],
    "照片已保存": ["Photo saved", "照片已儲存", "写真を保存しました", "사진을 저장했습니다"],
    "本次预览已更新 本机保存暂不可用": [
        "Preview updated for this session. Local saving is unavailable",
        "本次預覽已更新，本機儲存暫不可用",
        "今回のプレビューを更新しました。PC への保存は利用できません",
        "이번 미리보기를 업데이트했습니다. 로컬 저장은 사용할 수 없습니다",
    ],
    "已恢复产品图": ["Product image restored", "已恢復產品圖", "製品画像に戻しました", "제품 이미지를 복원했습니다"],
    "更新产品图库": ["Update product images", "更新產品圖庫", "製品画像を更新", "제품 이미지 업데이트"],
    "正在更新图库": ["Updating product images", "正在更新圖庫", "製品画像を更新中", "제품 이미지 업데이트 중"],
    "图库已更新": ["Product images updated", "圖庫已更新", "製品画像を更新しました", "제품 이미지를 업데이트했습니다"],
    "暂时无法更新 已保留本机图库": [
        "Update unavailable. Local images are still available", "暫時無法更新，已保留本機圖庫",
        "更新できません。保存済みの画像を使用します", "업데이트할 수 없습니다. 저장된 이미지는 계속 사용할 수 있습니다",
    ],
    "请登录后保存设备照片": [
        "Sign in to save device photos", "請登入後儲存設備照片", "ログインして写真を保存してください",
        "로그인 후 장치 사진을 저장하세요",
    ],
    "请选择 PNG、JPEG 或 WebP 图片": [
        "Choose a PNG, JPEG or WebP image", "請選擇 PNG、JPEG 或 WebP 圖片", "PNG・JPEG・WebP 画像を選択してください",
        "PNG, JPEG 또는 WebP 이미지를 선택하세요",
    ],
    "请选择 10 MB 以内的图片": [
        "Choose an image under 10 MB", "請選擇 10 MB 以內的圖片", "10 MB 以下の画像を選択してください",
        "10 MB 이하의 이미지를 선택하세요",
    ],
    "请选择 1600 万像素以内的图片": [
        "Choose an image up to 16 megapixels", "請選擇 1600 萬像素以內的圖片", "1600 万画素以下の画像を選択してください",
        "1600만 화소 이하의 이미지를 선택하세요",
    ],
    "图片无法读取 请换一张图片": [
        "Cannot read this image. Choose another", "圖片無法讀取，請換一張圖片",
        "画像を読み込めません。別の画像を選択してください", "이미지를 읽을 수 없습니다. 다른 이미지를 선택하세요",
    ],
    "本机照片空间不足 请先移除不需要的照片": [
        "Photo storage is full. Remove unused photos first", "本機照片空間不足，請先移除不需要的照片",
        "写真の保存容量が不足しています。不要な写真を削除してください", "사진 저장 공간이 부족합니다. 불필요한 사진을 먼저 삭제하세요",
    ],
    "照片未保存 请检查本机存储后重试": [
        "Photo not saved. Check local storage and try again", "照片未儲存，請檢查本機儲存空間後重試",
        "保存できません。PC の保存領域を確認して再試行してください", "사진을 저장하지 못했습니다. 로컬 저장 공간을 확인한 후 다시 시도하세요",
    ],
};
// clang-format on

registerMessages(equipmentImageMessages);
