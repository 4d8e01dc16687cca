// The card's four category icons, line drawings on a 24-unit grid.
const ICON_SCALE = 1.6;
const ICON_LINE = 1.35;

function line(context, x1, y1, x2, y2) {
    context.moveTo(x1, y1);
    context.lineTo(x2, y2);
}

const SHAPES = Object.freeze({
    display(context) {
        context.roundRect(2, 3, 20, 14, 2);
        line(context, 12, 17, 12, 22);
        line(context, 8, 22, 16, 22);
    },
    keyboard(context) {
        context.roundRect(1, 5, 22, 14, 2);
        for (let row = 0; row < 2; row += 1) {
            for (let column = 0; column < 5; column += 1) {
                line(context, 4 + 4 * column, 9 + 3 * row, 5 + 4 * column, 9 + 3 * row);
            }
        }
        line(context, 8, 16, 16, 16);
    },
    mouse(context) {
        context.roundRect(6, 1, 12, 22, 6);
        line(context, 12, 2, 12, 9);
    },
    headphones(context) {
        context.moveTo(3, 11);
        context.arc(12, 11, 9, Math.PI, 0);
        line(context, 3, 11, 3, 19);
        line(context, 21, 11, 21, 19);
        context.roundRect(1, 11, 5, 11, 2);
        context.roundRect(18, 11, 5, 11, 2);
    },
});

export function drawCategoryIcon(context, category, x, y, colour) {
    context.save();
    context.translate(x, y);
    context.scale(ICON_SCALE, ICON_SCALE);
    context.lineWidth = ICON_LINE;
    context.lineJoin = "round";
    context.lineCap = "round";
    context.strokeStyle = colour;
    context.beginPath();
    SHAPES[category](context);
    context.stroke();
    context.restore();
}
